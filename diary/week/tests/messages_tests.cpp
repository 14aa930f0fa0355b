/*
 * Checks how codes become texts and how message boxes are shown for them. MessageText looks up a
 * text, ShowMessage shows it under the diary's caption, and ReportStatus picks both text and icon
 * for a status. Recorders or a replaced handler stand in for the real box, so no test waits for a
 * user.
 */
#include "messages.h"
#include "message_box_recorder.h"
#include "device_message_box.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(MessagesTest, TableLookup)
{
    EXPECT_STREQ(MessageText(kMsgAlreadyRunning), L"既に起動済みです。");
    EXPECT_STREQ(MessageText(kMsgWriteFailed), L"ファイルの書き込みに失敗しました。");
    EXPECT_STREQ(MessageText(kMsgSearchFailed), L"検索処理が失敗しました");
    EXPECT_STREQ(MessageText(kMsgNothingFound), L"該当文字列がありませんでした");
    // An unknown code gives an empty string, not a null pointer: EXPECT_STREQ tells the two apart.
    EXPECT_STREQ(MessageText(0x1234), L"");
    EXPECT_STREQ(MessageText(0), L"");
}

TEST(MessagesTest, UnknownCodeShowsAnEmptyTextWithTheCaption)
{
    MessageBoxRecorder boxes;
    boxes.Answer(IDOK);
    EXPECT_EQ(ShowMessage(nullptr, 0x7777, MB_ICONINFORMATION), IDOK);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"");
    EXPECT_EQ(boxes.Boxes()[0].caption, L"ﾍﾞﾓ日誌CE");
    EXPECT_EQ(boxes.Boxes()[0].type, static_cast<UINT>(MB_ICONINFORMATION));
}

TEST(MessagesTest, StatusesMapToMessagesAndIcons)
{
    struct Case {
        StatusCode status;
        const wchar_t *text;
        UINT icon;
    } cases[] = {
        {17, L"メモリ資源が不足しているため処理を継続できません。", MB_ICONEXCLAMATION},
        {18, L"メモリ資源を確保する事ができません。", MB_ICONEXCLAMATION},
        {19, L"メモリ資源を確保する事ができません。", MB_ICONEXCLAMATION},
        {49, L"ファイルをオープンする事ができません。", MB_ICONEXCLAMATION},
        {50, L"ファイルの読み込みに失敗しました。", MB_ICONEXCLAMATION},
        {51, L"ファイルの書き込みに失敗しました。", MB_ICONEXCLAMATION},
        {52, L"ファイル容量が不足しています。", MB_ICONEXCLAMATION},
        {65, L"ファイル容量不足のためベモ日誌を起動することができません。", MB_ICONSTOP},
        {66, L"ベモ日誌の起動情報を取得できませんでした。", MB_ICONSTOP},
        {81, L"画面表示が行えません。処理を中断します。", MB_ICONSTOP},
        {33, L"異常が発生しました。処理を中断します。", MB_ICONSTOP},
        {53, L"異常が発生しました。処理を中断します。", MB_ICONSTOP},
        {1, L"異常が発生しました。処理を中断します。", MB_ICONSTOP},
        {-1, L"異常が発生しました。処理を中断します。", MB_ICONSTOP},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        // A new recorder for each status keeps the count at one and makes Boxes()[0] the box of
        // this round.
        MessageBoxRecorder boxes;
        ReportStatus(nullptr, c.status);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, c.text);
        EXPECT_EQ(boxes.Boxes()[0].caption, L"ﾍﾞﾓ日誌CE");
        EXPECT_EQ(boxes.Boxes()[0].type, c.icon);
    }
}

// The handler is a plain function without a context argument, so it finds the window to focus
// through this global.
HWND focusThief;

// Moves the focus as a real box would, then answers at once.
int StealFocus(HWND, const wchar_t *, const wchar_t *, UINT)
{
    SetFocus(focusThief);
    return IDOK;
}

TEST(MessagesTest, FocusReturnsToTheFieldThatHadIt)
{
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                                  200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(window);
    HWND field = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 0, 0, 100,
                                 50, window, nullptr, GetModuleHandleW(nullptr), nullptr);
    focusThief = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 60, 100, 20, window,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(field && focusThief);
    SetActiveWindow(window);
    SetFocus(field);
    // Without this the last check could pass or fail for reasons that have nothing to do with
    // ShowMessage.
    ASSERT_EQ(GetFocus(), field);

    MessageBoxHandler previous = SetMessageBoxHandler(StealFocus);
    ShowMessage(window, kMsgWriteFailed, MB_ICONEXCLAMATION);
    // The handler is global, so the previous one goes back before anything else can show a box.
    SetMessageBoxHandler(previous);
    EXPECT_EQ(GetFocus(), field);
    DestroyWindow(window);
}

} // namespace
