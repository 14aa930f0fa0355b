/*
 * Drives the real viewer window with keys, taps and button presses and checks its title,
 * selection, message boxes and painted picture. Each test starts with the contents page open,
 * because the fixture writes two linked pages to a folder and opens the first before the test body
 * runs. Input is posted to the page's text control and handled when Pump empties the queue, so
 * checks come after a Pump. Tests that need another page write it, destroy the viewer and open a
 * new one.
 */
#include "help_viewer.h"
#include "start_record.h"

#include "device_clock.h"
#include "device_testing.h"
#include "message_box_recorder.h"
#include "window_picture.h"

#include <gtest/gtest.h>

#include <richedit.h>

#include <string>
#include <vector>

namespace {

const std::wstring kFolder = L"C:\\tests\\help-viewer";
const std::wstring kContents = kFolder + L"\\vemo.htp";
const std::wstring kSecond = kFolder + L"\\vemo_about.htp";
// Written by the tests that need a page of their own; the fixture does not create it.
const std::wstring kLinkPage = kFolder + L"\\vemo_other.htp";
constexpr wchar_t kRecordFile[] = L"C:\\tests\\help-viewer\\browser.txt";

// Pages as setup leaves them: in the device's code page, their links pointing at the folder as a
// device path.
const wchar_t kContentsPage[] =
    L"<html><head><title>ベモ日誌CE ヘルプ</title></head><body><h1>目次</h1><ul>"
    L"<li><a href=\"\\tests\\help-viewer\\vemo_about.htp\">ベモ日誌CEについて</a></li>"
    L"<li><a href=\"http://example.com/vemo\">ホームページ</a></li>"
    L"<li><a href=\"C:\\windows\\notepad.exe\">プログラム</a></li>"
    L"<li><a href=\"vemo_none.htp\">ないページ</a></li></ul></body></html>";
const wchar_t kSecondPage[] =
    L"<html><head><title>ベモ日誌CEについて</title></head><body>"
    L"<p><a href=\"\\tests\\help-viewer\\vemo.htp\">目次へ戻る</a></p><p>本文</p></body></html>";

// Owns the open viewer and the folder and registry value it relies on. Both window handles belong
// to the viewer opened last, so after DestroyWindow they must not be used until Open has set them
// again.
class HelpViewerTest : public testing::Test {
protected:
    void SetUp() override
    {
        // As on the device, a path without a drive is on C:.
        ASSERT_TRUE(SetCurrentDirectoryW(L"C:\\"));
        // Clears what a run that ended before its TearDown may have left behind.
        RemoveFolderTree(kFolder);
        ASSERT_TRUE(CreateFolderPath(kFolder));
        ASSERT_TRUE(WriteFileBytes(kContents, ToShiftJis(kContentsPage)));
        ASSERT_TRUE(WriteFileBytes(kSecond, ToShiftJis(kSecondPage)));
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kDeviceClockKey, kBrowserRecordValue, REG_SZ,
                                  kRecordFile, sizeof(kRecordFile)),
                  ERROR_SUCCESS);
        Open(kContents);
    }
    void TearDown() override
    {
        // A test may already have destroyed its viewer, for instance when an assertion failed
        // before it opened the next one.
        if (IsWindow(viewer))
            DestroyWindow(viewer);
        Pump();
        HKEY key;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, kDeviceClockKey, 0, KEY_SET_VALUE, &key) == ERROR_SUCCESS) {
            RegDeleteValueW(key, kBrowserRecordValue);
            RegCloseKey(key);
        }
        RemoveFolderTree(kFolder);
    }

    // What the viewer's own message loop does with the messages waiting.
    static void Pump()
    {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            // WM_QUIT is dropped and the loop goes on, so closing one viewer does not keep the
            // same test from running another. Keys the viewer handles are not dispatched as well,
            // or they would act twice.
            if (message.message == WM_QUIT || HandleHelpViewerKey(message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    void Open(const std::wstring &page)
    {
        viewer = OpenHelpViewer(GetModuleHandleW(nullptr), page);
        ASSERT_TRUE(viewer);
        ShowWindow(viewer, SW_SHOW);
        text = GetDlgItem(viewer, kHelpPageText);
    }

    // Posted, not sent: a sent message would go straight to the control and bypass
    // HandleHelpViewerKey, which Pump calls.
    void Key(WORD key)
    {
        PostMessageW(text, WM_KEYDOWN, key, 1);
        Pump();
    }

    std::wstring Title() const { return WindowText(viewer); }

    std::wstring Selected() const
    {
        CHARRANGE range{};
        SendMessageW(text, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&range));
        // One character more than the selection, for the null that EM_GETSELTEXT writes; the
        // resize below cuts it off again.
        std::wstring selected(static_cast<size_t>(range.cpMax - range.cpMin) + 1, L'\0');
        SendMessageW(text, EM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(selected.data()));
        selected.resize(range.cpMax - range.cpMin);
        return selected;
    }

    HWND viewer = nullptr;
    HWND text = nullptr;
    MessageBoxRecorder boxes;
};

TEST_F(HelpViewerTest, TabAndEnterOpenALinkedPageAndBackReturnsToTheLinkLeft)
{
    EXPECT_EQ(Title(), L"ベモ日誌CE ヘルプ - ヘルプ");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(viewer, kHelpBackButton)));
    Key(VK_TAB);
    EXPECT_EQ(Selected(), L"ベモ日誌CEについて");
    Key(VK_RETURN);
    EXPECT_EQ(Title(), L"ベモ日誌CEについて - ヘルプ");
    EXPECT_NE(WindowText(text).find(L"本文"), std::wstring::npos);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(viewer, kHelpBackButton)));

    Key(VK_BACK);
    EXPECT_EQ(Title(), L"ベモ日誌CE ヘルプ - ヘルプ");
    // Going back selects the link that was followed, which is why the next Enter needs no Tab
    // before it.
    EXPECT_EQ(Selected(), L"ベモ日誌CEについて");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(viewer, kHelpBackButton)));

    // The page's own link back to the contents, then the buttons.
    Key(VK_RETURN);
    Key(VK_TAB);
    EXPECT_EQ(Selected(), L"目次へ戻る");
    Key(VK_RETURN);
    EXPECT_EQ(Title(), L"ベモ日誌CE ヘルプ - ヘルプ");
    // Following a link to the contents is a new step in the history, not a step back, so Back now
    // leads to the second page.
    PressDialogButton(viewer, kHelpBackButton);
    Pump();
    EXPECT_EQ(Title(), L"ベモ日誌CEについて - ヘルプ");
    PressDialogButton(viewer, kHelpContentsButton);
    Pump();
    EXPECT_EQ(Title(), L"ベモ日誌CE ヘルプ - ヘルプ");
    EXPECT_TRUE(boxes.Boxes().empty());
}

// The lines of the text shown, without the breaks between them.
std::vector<std::wstring> ShownLines(HWND text)
{
    std::vector<std::wstring> lines;
    int count = static_cast<int>(SendMessageW(text, EM_GETLINECOUNT, 0, 0));
    for (int line = 0; line < count; ++line) {
        LONG start = static_cast<LONG>(SendMessageW(text, EM_LINEINDEX, line, 0));
        // A line ends where the next begins; the last has no next, so the text length bounds it.
        // The count EM_GETTEXTRANGE returns sets the final length.
        LONG end = line + 1 < count ? static_cast<LONG>(SendMessageW(text, EM_LINEINDEX, line + 1, 0))
                                    : GetWindowTextLengthW(text);
        std::wstring shown(static_cast<size_t>(end - start) + 1, L'\0');
        TEXTRANGEW range{{start, end}, shown.data()};
        shown.resize(static_cast<size_t>(SendMessageW(text, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range))));
        // Break characters and trailing spaces go, so that back() gives the last visible character
        // of the line.
        while (!shown.empty() && (shown.back() == L'\r' || shown.back() == L'\v' || shown.back() == L' '))
            shown.pop_back();
        lines.push_back(shown);
    }
    return lines;
}

// The plus sign counts as part of a word, so a break inside "Ctrl+U" is caught on either side of
// it.
bool IsLatin(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'+';
}

// Japanese text as a Japanese page sets it, at every width the viewer is given.
TEST_F(HelpViewerTest, LinesBreakAsOnAJapanesePage)
{
    // Mixes closing and opening marks, small kana and Latin words; six repeats as paragraph,
    // bullet item and numbered item bring many of them to a line's edge.
    std::wstring sentence = L"日誌の文字を選んでCtrl+Uを押すと、半角に変わります（全角の英数字だけ）。"
                            L"「週」の欄はAlt キーと一緒に押してください！小さいっゃゅょも行頭に来ません。";
    std::wstring body;
    for (int i = 0; i < 6; ++i)
        body += sentence;
    std::wstring page = L"<html><body><p>" + body + L"</p><ul><li>" + body + L"</li></ul><ol><li>" +
                        body + L"</li></ol></body></html>";
    ASSERT_TRUE(WriteFileBytes(kLinkPage, ToShiftJis(page)));
    DestroyWindow(viewer);
    Pump();
    Open(kLinkPage);
    const std::wstring closing = L"。、，．）」』】〕！？ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ";
    const std::wstring opening = L"（「『【〔";
    // Zero keeps the width the viewer opened with; the others resize it, which must lay the text
    // out again.
    for (int width : {0, 640, 420}) {
        SCOPED_TRACE(width);
        if (width)
            SetWindowPos(viewer, nullptr, 0, 0, width, 400, SWP_NOMOVE | SWP_NOZORDER);
        Pump();
        std::vector<std::wstring> lines = ShownLines(text);
        // Guards against a pass without breaks: a page on a few lines would give the checks below
        // little to look at.
        ASSERT_GT(lines.size(), 8u);
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::wstring &line = lines[i];
            ASSERT_FALSE(line.empty()) << i;
            EXPECT_EQ(closing.find(line.front()), std::wstring::npos) << i << " starts with a closing mark";
            EXPECT_EQ(opening.find(line.back()), std::wstring::npos) << i << " ends with an opening mark";
            EXPECT_NE(line, L"・") << i << " a bullet alone";
            EXPECT_NE(line, L"1.") << i << " a number alone";
            // A word is cut only if Latin characters stand on both sides of the break; a Latin
            // word next to Japanese text may end a line.
            if (i + 1 < lines.size() && !lines[i + 1].empty()) {
                EXPECT_FALSE(IsLatin(line.back()) && IsLatin(lines[i + 1].front())) << i << " a word cut";
            }
        }
    }
}

// A page reached by a link looks as it does when the viewer opens on it: nothing of the page
// left stays, in the text or where the scroll bar goes. ("戻る" differs, with the history.)
TEST_F(HelpViewerTest, APageReachedByALinkShowsWhatOpeningItShows)
{
    // Eighty paragraphs make the page far taller than the one left, so following the link has to
    // bring up the scroll bar.
    std::wstring body;
    for (int i = 0; i < 80; ++i)
        body += L"<p>長いページの行です。</p>";
    ASSERT_TRUE(WriteFileBytes(kSecond, ToShiftJis(L"<html><head><title>長いページ</title></head><body>" +
                                                    body + L"</body></html>")));
    // The page left has text up to the right edge, where the scroll bar comes.
    std::wstring wide(400, L'■');
    ASSERT_TRUE(WriteFileBytes(kLinkPage, ToShiftJis(L"<html><body><p><a href=\"vemo_about.htp\">次へ</a>" +
                                                      wide + L"</p></body></html>")));
    DestroyWindow(viewer);
    Pump();
    Open(kLinkPage);
    // Paints the first page before leaving it; otherwise there would be no old pixels that could
    // remain.
    UpdateWindow(viewer);
    Key(VK_TAB);
    Key(VK_RETURN);
    ASSERT_EQ(Title(), L"長いページ - ヘルプ");
    // The whole window is taken, not just the client area, so the scroll bar is compared too.
    WindowPicture followed = TakeWindowPicture(text, PictureArea::wholeWindow);
    DestroyWindow(viewer);
    Pump();
    Open(kSecond);
    Pump();
    WindowPicture opened = TakeWindowPicture(text, PictureArea::wholeWindow);
    EXPECT_TRUE(followed == opened) << Differences(followed, opened);
}

TEST_F(HelpViewerTest, ATapOnALinkOpensItsPage)
{
    UpdateWindow(viewer);
    std::wstring shown = WindowText(text);
    size_t at = shown.find(L"ベモ日誌CEについて");
    ASSERT_NE(at, std::wstring::npos);
    // The shown text ends its lines with CR LF; the control counts one character for them.
    long position = static_cast<long>(at) - static_cast<long>(std::count(shown.begin(), shown.begin() + at, L'\n'));
    // EM_POSFROMCHAR gives the corner of the link's third character in the control's client
    // coordinates, the same ones mouse messages use. The small offsets move the tap from that
    // corner into the character.
    POINTL point{};
    SendMessageW(text, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&point), position + 2);
    LPARAM tap = MAKELPARAM(point.x + 2, point.y + 4);
    PostMessageW(text, WM_LBUTTONDOWN, MK_LBUTTON, tap);
    PostMessageW(text, WM_LBUTTONUP, 0, tap);
    Pump();
    EXPECT_EQ(Title(), L"ベモ日誌CEについて - ヘルプ");
}

TEST_F(HelpViewerTest, AWebLinkGoesToTheBrowserOtherLinksAreRefused)
{
    DeleteFileW(kRecordFile);
    Key(VK_TAB);
    Key(VK_TAB);
    EXPECT_EQ(Selected(), L"ホームページ");
    Key(VK_RETURN);
    std::string record;
    // The record is written by another program, so the file is polled for up to 30 seconds.
    // Unsigned subtraction keeps the elapsed time right even when the tick count wraps to zero.
    for (DWORD begin = GetTickCount(); GetTickCount() - begin < 30000 && !ReadFileBytes(kRecordFile, &record);)
        Sleep(50);
    EXPECT_EQ(record, "http://example.com/vemo\r\n");
    EXPECT_EQ(Title(), L"ベモ日誌CE ヘルプ - ヘルプ");

    Key(VK_TAB);
    Key(VK_RETURN);
    Key(VK_TAB);
    Key(VK_RETURN);
    // The two failures differ: the drive link is refused by its form alone, while the relative one
    // resolves to a page in the folder and fails only on opening.
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"このリンクは開けません。\nC:\\windows\\notepad.exe");
    EXPECT_EQ(boxes.Boxes()[1].text, L"ヘルプファイルを開けません。\nC:\\tests\\help-viewer\\vemo_none.htp");
    EXPECT_EQ(boxes.Boxes()[1].caption, L"ヘルプ");
    EXPECT_EQ(Title(), L"ベモ日誌CE ヘルプ - ヘルプ");
    // Neither the web link nor the two failures may add a step to the history.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(viewer, kHelpBackButton)));
}

// Help stays in the device's help: a link with a drive, to the network or climbing out of the
// folder gets the refusal, never the page nor a failed read of it.
TEST_F(HelpViewerTest, ALinkLeavingTheDevicesHelpIsRefused)
{
    // Several refused links name the page that really exists, so following them would show up in
    // the title. The last dips into "sub" and returns, depth 1 then 0, and never climbs above the
    // folder.
    struct Case {
        const wchar_t *link;
        bool followed;
    } cases[] = {
        {L"C:\\tests\\help-viewer\\vemo_about.htp", false},
        {L"\\\\localhost\\C$\\tests\\help-viewer\\vemo_about.htp", false},
        {L"//localhost/C$/tests/help-viewer/vemo_about.htp", false},
        {L"..\\..\\tests\\help-viewer\\vemo_about.htp", false},
        {L"..\\..\\x.htm", false},
        {L"sub\\..\\vemo_about.htp", true},
    };
    for (const Case &c : cases) {
        DestroyWindow(viewer);
        Pump();
        std::wstring page = L"<html><head><title>リンク</title></head><body><p><a href=\"" + std::wstring(c.link) +
                            L"\">行き先</a></p></body></html>";
        ASSERT_TRUE(WriteFileBytes(kLinkPage, ToShiftJis(page)));
        Open(kLinkPage);
        // The recorder keeps the boxes of earlier cases, so only those added from here on belong
        // to this one.
        size_t before = boxes.Boxes().size();
        Key(VK_TAB);
        Key(VK_RETURN);
        std::vector<std::wstring> shown;
        for (size_t i = before; i < boxes.Boxes().size(); ++i)
            shown.push_back(boxes.Boxes()[i].text);
        // The message quotes the link as the page wrote it, with forward slashes kept.
        std::vector<std::wstring> refusal{L"このリンクは開けません。\n" + std::wstring(c.link)};
        EXPECT_EQ(shown, c.followed ? std::vector<std::wstring>() : refusal) << c.link;
        EXPECT_EQ(Title(), c.followed ? L"ベモ日誌CEについて - ヘルプ" : L"リンク - ヘルプ") << c.link;
    }
}

} // namespace
