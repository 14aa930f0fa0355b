#include "restartable_diary_fixture.h"

namespace {

// Wednesday's file is held by another program while its week loads, then let go: the pane
// showed nothing of the stored text, so nothing typed there may replace it.
class UnreadPaneTest : public RestartableDiaryTest {
protected:
    void OpenWithWednesdayHeld()
    {
        ASSERT_TRUE(WriteFileBytes(file, stored));
        {
            FileHeldElsewhere held(file);
            ASSERT_TRUE(held.Held());
            ASSERT_TRUE(OpenDiary());
        }
        ASSERT_EQ(boxes.OnlyText(), L"ファイルをオープンする事ができません。");
        ASSERT_EQ(WindowText(panes[2].textEdit), L"");
        boxes.Clear();
    }

    const std::wstring question =
        L"2002年4月3日のファイルを読み込めなかったため、入力した内容は保存できません。"
        L"保存せずに続けますか？";
    std::wstring file = DayFile(2002, 4, 3, L".dat");
    std::string stored = ToShiftJis(L"12:30 会議");
};

TEST_F(UnreadPaneTest, TypingIntoItAsksBeforeLeavingAndNeverSavesOverTheFile)
{
    OpenWithWednesdayHeld();
    TypeInto(2, L"上書きしてはいけない");
    PressKey(VK_TAB);  // the single-pane save leaves it alone, without asking
    EXPECT_EQ(FileContent(file), stored);
    EXPECT_TRUE(boxes.Boxes().empty());

    boxes.Answer(IDNO);
    Command(IDM_NEXT_WEEK);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, question);
    EXPECT_EQ(boxes.Boxes()[0].caption, L"ﾍﾞﾓ日誌CE");
    EXPECT_EQ(boxes.Boxes()[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    EXPECT_EQ(diary.weekStart, DayNumberOf(2002, 4, 1));
    EXPECT_EQ(WindowText(panes[2].textEdit), L"上書きしてはいけない");
    EXPECT_EQ(FileContent(file), stored);

    boxes.Clear();
    boxes.Answer(IDYES);
    Command(IDM_NEXT_WEEK);
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(diary.weekStart, DayNumberOf(2002, 4, 8));
    EXPECT_EQ(FileContent(file), stored);

    // Read on the way back, the pane shows the stored text and saves as any other.
    boxes.Clear();
    Command(IDM_PREVIOUS_WEEK);
    EXPECT_EQ(WindowText(panes[2].textEdit), L"12:30 会議");
    TypeInto(2, L"12:30 会議\r\n15:00 来客");
    Command(IDM_NEXT_WEEK);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(FileContent(file), ToShiftJis(L"12:30 会議\r\n15:00 来客"));
}

TEST_F(UnreadPaneTest, NobodyTypedIntoItSoTheWeekIsLeftWithoutAQuestion)
{
    OpenWithWednesdayHeld();
    TypeInto(3, L"木曜");
    Command(IDM_NEXT_WEEK);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(diary.weekStart, DayNumberOf(2002, 4, 8));
    EXPECT_EQ(FileContent(file), stored);
    EXPECT_EQ(FileContent(DayFile(2002, 4, 4, L".dat")), ToShiftJis(L"木曜"));
}

TEST_F(UnreadPaneTest, ClosingAsksTooAndNoKeepsTheWindow)
{
    OpenWithWednesdayHeld();
    TypeInto(2, L"上書きしてはいけない");
    TypeInto(4, L"金曜");
    boxes.Answer(IDNO);
    SendMessageW(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(IsWindow(window));
    EXPECT_EQ(boxes.OnlyText(), question);
    EXPECT_EQ(FileContent(DayFile(2002, 4, 5, L".dat")), "<none>");

    boxes.Answer(IDYES);
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(FileContent(file), stored);
    EXPECT_EQ(FileContent(DayFile(2002, 4, 5, L".dat")), ToShiftJis(L"金曜"));
}

TEST_F(UnreadPaneTest, AnUnreadMemoIsNamedByItsWeek)
{
    std::wstring memo = DayFile(2002, 4, 1, L".dtw");
    ASSERT_TRUE(WriteFileBytes(memo, "memo"));
    {
        FileHeldElsewhere held(memo);
        ASSERT_TRUE(held.Held());
        ASSERT_TRUE(OpenDiary());
    }
    TypeInto(kMemoPane, L"週のメモ");
    boxes.Clear();
    boxes.Answer(IDNO);
    Command(IDM_PREVIOUS_WEEK);
    EXPECT_EQ(boxes.OnlyText(),
              L"2002年4月1日からの週のメモのファイルを読み込めなかったため、入力した内容は保存できません。"
              L"保存せずに続けますか？");
    EXPECT_EQ(FileContent(memo), "memo");
}

} // namespace

// A day file that is not text: a NUL byte (what follows it would disappear at the next save),
// or bytes that are no Shift-JIS character. The pane shows what it can and is never saved over
// the file, whatever is typed and however the week is left.
TEST_F(UnreadPaneTest, AFileThatIsNotTextIsShownAsFarAsItCanBeAndNeverSavedOver)
{
    const struct {
        std::string bytes;
        std::wstring shown;
    } files[] = {
        {ToShiftJis(L"朝会") + std::string("\0", 1) + ToShiftJis(L"夕方の予定"), L"朝会・夕方の予定"},
        {ToShiftJis(L"朝会") + "\x85\x40" + ToShiftJis(L"夕方"), L"朝会・夕方"},
    };
    for (const auto &stored : files) {
        SCOPED_TRACE(testing::PrintToString(stored.bytes));
        ASSERT_TRUE(WriteFileBytes(file, stored.bytes));
        boxes.Clear();
        ASSERT_TRUE(OpenDiary());
        EXPECT_EQ(boxes.OnlyText(), L"文字として読めない内容のファイルがあります。読めた部分だけを表示します。");
        EXPECT_EQ(WindowText(panes[2].textEdit), stored.shown);
        EXPECT_TRUE(panes[2].unread);

        boxes.Clear();
        TypeInto(2, (stored.shown + L"に追記").c_str());
        PressKey(VK_TAB);
        boxes.Answer(IDYES);
        Command(IDM_NEXT_WEEK);
        EXPECT_EQ(boxes.OnlyText(), question);
        boxes.Answer(IDYES);
        Command(IDM_PREVIOUS_WEEK);
        TypeInto(2, L"上書きしてはいけない");
        boxes.Answer(IDYES);
        SendMessageW(window, WM_CLOSE, 0, 0);
        EXPECT_FALSE(IsWindow(window));
        EndRun();
        EXPECT_TRUE(FileContent(file) == stored.bytes);
    }
}
