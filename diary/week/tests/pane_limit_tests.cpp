#include "pane_test_fixture.h"

#include <string>

namespace {

// A pane's text field holds 30 000 characters: typing past that is refused with a word, and a
// day file longer than that is shown as far as it fits and never saved over.
class PaneLimitTest : public PaneTest {
protected:
    static constexpr int kLimit = 30000;
    const std::wstring wednesday = DayFile(2002, 4, 3, L".dat");
};

TEST_F(PaneLimitTest, TypingIntoAFullPaneSaysSoOnce)
{
    ASSERT_TRUE(OpenDiary());
    FocusPane(2);
    ASSERT_EQ(SendMessageW(panes[2].textEdit, EM_GETLIMITTEXT, 0, 0), kLimit);
    const std::wstring full(kLimit - 1, L'x');
    TypeInto(2, full.c_str());
    SendMessageW(panes[2].textEdit, EM_SETSEL, kLimit, kLimit);
    PressKey('A');
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(WindowText(panes[2].textEdit), full + L"a");

    PressKey('B');
    ASSERT_EQ(boxes.OnlyText(), L"2002年4月3日の欄には30000文字までしか入力できません。");
    EXPECT_EQ(boxes.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONEXCLAMATION));
    PressKey('C');
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(WindowText(panes[2].textEdit), full + L"a");
    EXPECT_EQ(GetFocus(), panes[2].textEdit);

    // What the pane holds is saved whole.
    PressKey(VK_TAB);
    EXPECT_EQ(FileContent(wednesday), ToShiftJis(full + L"a"));
}

// 55 MB of text, of one- and two-byte characters: the pane shows its first 30 000 characters,
// reading no more of the file, says that the day is too long and leaves the file as it is.
TEST_F(PaneLimitTest, ADayFileLongerThanThePaneIsShownAsFarAsItFitsAndNeverSavedOver)
{
    const std::wstring line = L"12:30 会議の準備\r\n";
    std::wstring start;
    while (start.size() < kLimit + line.size())
        start += line;
    const std::string lineBytes = ToShiftJis(line);
    std::string stored;
    stored.reserve(55 * 1024 * 1024 + lineBytes.size());
    while (stored.size() < 55 * 1024 * 1024)
        stored += lineBytes;
    ASSERT_TRUE(WriteFileBytes(wednesday, stored));
    ASSERT_TRUE(WriteFileBytes(DayFile(2002, 4, 4, L".dat"), ToShiftJis(L"木曜の予定")));

    ASSERT_TRUE(OpenDiary());
    EXPECT_EQ(boxes.OnlyText(), L"欄に入りきらない長さのファイルがあります。入りきる部分だけを表示します。"
                                L"その日の内容はこのままでは保存されません。");
    EXPECT_EQ(WindowText(panes[2].textEdit), start.substr(0, kLimit));
    EXPECT_TRUE(panes[2].unread);
    EXPECT_EQ(WindowText(panes[3].textEdit), L"木曜の予定");

    // Typed into, it is still never saved: the week asks before letting the text go.
    boxes.Clear();
    FocusPane(2);
    TypeInto(2, L"上書きしてはいけない");
    PressKey(VK_TAB);
    EXPECT_TRUE(boxes.Boxes().empty());
    boxes.Answer(IDYES);
    CloseTheDiary();
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_TRUE(FileContent(wednesday) == stored);
}

} // namespace
