/*
 * Puts the diary in the position where a pane's file was rewritten or deleted by another program
 * after the pane was loaded, and checks who wins at the next save. Most tests go through
 * TypeWhileThePcEdits, queue the answer in boxes, and then send the command, key or message that
 * makes the diary save. The parameterised test covers leaving the week, once per pane and answer;
 * the tests on the alias cover Tab, closing, an untouched pane, a deleted file and the day-change
 * timer.
 */
#include "pane_test_fixture.h"
#include "settings.h"

namespace {

// Wednesday's entry and the week's memo are shown with their files; another program (the
// synchroniser bringing an edit made on the PC) then writes the file before the diary saves
// the text typed into its pane.
struct OutsideChange {
    int pane;
    int answer;
};

class OutsideChangeTest : public PaneTest,
                          public testing::WithParamInterface<OutsideChange> {
protected:
    void SetUp() override
    {
        PaneTest::SetUp();
        // The files must hold a known text before the diary opens, so that the later write differs
        // from what the pane loaded.
        ASSERT_TRUE(WriteFileBytes(File(2), ToShiftJis(L"朝会")));
        ASSERT_TRUE(WriteFileBytes(File(kMemoPane), ToShiftJis(L"週のメモ")));
    }

    static std::wstring File(int pane)
    {
        // Days are counted from Monday 1 April: pane 2 gives 1 + 2 = 3 April with .dat. The memo
        // goes under the Monday's date with .dtw.
        return pane == kMemoPane ? DayFile(2002, 4, 1, L".dtw") : DayFile(2002, 4, 1 + pane, L".dat");
    }
    static std::wstring Question(int pane)
    {
        // Any pane but the memo gets Wednesday's date here, so a test of another day needs its own
        // text.
        return OutsideChangeQuestion(pane == kMemoPane ? L"2002年4月1日からの週のメモ" : L"2002年4月3日");
    }

    // The diary shows the week; the text is typed into the pane, and the PC's edit arrives.
    void TypeWhileThePcEdits(int pane)
    {
        ASSERT_TRUE(OpenDiary());
        TypeInto(pane, typed);
        WriteElsewhere(File(pane), L"edited on the PC");
    }

    const wchar_t *typed = L"入力した予定";
    // WriteElsewhere is given the text without a line end, but the file is expected to have one.
    const std::string edited = "edited on the PC\r\n";
};

TEST_P(OutsideChangeTest, LeavingTheWeekAsksAndTheAnswerDecides)
{
    const OutsideChange change = GetParam();
    TypeWhileThePcEdits(change.pane);
    boxes.Answer(change.answer);
    Command(IDM_NEXT_WEEK);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, Question(change.pane));
    // The third button, Cancel, is the default, so a stray Enter neither overwrites the file nor
    // drops the typed text.
    EXPECT_EQ(boxes.Boxes()[0].type, static_cast<UINT>(MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3));

    switch (change.answer) {
    case IDYES:
        EXPECT_EQ(FileContent(File(change.pane)), ToShiftJis(typed));
        EXPECT_EQ(diary.weekStart, DayNumberOf(2002, 4, 8));
        break;
    case IDNO:
        EXPECT_EQ(FileContent(File(change.pane)), edited);
        EXPECT_EQ(diary.weekStart, DayNumberOf(2002, 4, 8));
        // Only a reload shows that No dropped the typed text: the pane must come back with the
        // file's text.
        Command(IDM_PREVIOUS_WEEK);
        EXPECT_EQ(WindowText(panes[change.pane].textEdit), L"edited on the PC\r\n");
        break;
    default:
        EXPECT_EQ(FileContent(File(change.pane)), edited);
        EXPECT_EQ(diary.weekStart, DayNumberOf(2002, 4, 1));
        EXPECT_EQ(WindowText(panes[change.pane].textEdit), typed);
        // The modify flag has to survive Cancel, or a later save would take the typed text for
        // unchanged.
        EXPECT_TRUE(SendMessageW(panes[change.pane].textEdit, EM_GETMODIFY, 0, 0));
    }
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

std::string ChangeName(const testing::TestParamInfo<OutsideChange> &info)
{
    // The names keep the six cases apart in the test output, for example WednesdayNo for {2, IDNO}
    // and MemoCancel for {kMemoPane, IDCANCEL}.
    const char *answer = info.param.answer == IDYES ? "Yes" : info.param.answer == IDNO ? "No" : "Cancel";
    return std::string(info.param.pane == kMemoPane ? "Memo" : "Wednesday") + answer;
}

INSTANTIATE_TEST_SUITE_P(DayAndMemo, OutsideChangeTest,
                         testing::Values(OutsideChange{2, IDYES}, OutsideChange{2, IDNO},
                                         OutsideChange{2, IDCANCEL}, OutsideChange{kMemoPane, IDYES},
                                         OutsideChange{kMemoPane, IDNO},
                                         OutsideChange{kMemoPane, IDCANCEL}),
                         ChangeName);

using OutsideChangeSaveTest = OutsideChangeTest;

// Tests run by TEST_F have no parameter, so those on this alias must not call GetParam.
TEST_F(OutsideChangeSaveTest, TabAsksBeforeItSavesThePaneLeft)
{
    TypeWhileThePcEdits(2);
    const struct {
        int answer;
        std::string file;
        std::wstring text;
    } tabs[] = {
        {IDCANCEL, edited, typed},
        {IDNO, edited, L"edited on the PC\r\n"},
        {IDYES, ToShiftJis(typed), typed},
    };
    for (const auto &tab : tabs) {
        SCOPED_TRACE(tab.answer);
        // The turns build on each other. Cancel leaves the conflict standing for No, but No loads
        // the file's text and settles it, so Yes needs new typing and another outside edit.
        if (tab.answer == IDYES) {
            TypeInto(2, typed);
            WriteElsewhere(File(2), L"edited again");
        }
        FocusPane(2);
        boxes.Clear();
        boxes.Answer(tab.answer);
        PressKey(VK_TAB);
        EXPECT_EQ(boxes.OnlyText(), Question(2));
        EXPECT_EQ(FileContent(File(2)), tab.file);
        EXPECT_EQ(WindowText(panes[2].textEdit), tab.text);
        // After Yes the flag is still set although the file was written; only No, which replaces
        // the text, leaves it clear.
        EXPECT_EQ(SendMessageW(panes[2].textEdit, EM_GETMODIFY, 0, 0) != 0, tab.answer != IDNO);
    }
    // Saved over it once, the file is the pane's again: the next save asks nothing.
    boxes.Clear();
    TypeInto(2, L"二度目");
    Command(IDM_NEXT_WEEK);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(FileContent(File(2)), ToShiftJis(L"二度目"));
}

TEST_F(OutsideChangeSaveTest, CancelAtCloseKeepsTheDiaryOpenWithoutAnotherQuestion)
{
    TypeWhileThePcEdits(kMemoPane);
    boxes.Answer(IDCANCEL);
    SendMessageW(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(IsWindow(window));
    EXPECT_EQ(boxes.OnlyText(), Question(kMemoPane));
    EXPECT_EQ(FileContent(File(kMemoPane)), edited);

    // Cancel settled nothing, so the second close has to ask again and needs its own answer.
    boxes.Clear();
    boxes.Answer(IDYES);
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(FileContent(File(kMemoPane)), ToShiftJis(typed));
}

TEST_F(OutsideChangeSaveTest, APaneNobodyTypedIntoShowsTheNewTextAtTheNextLoad)
{
    ASSERT_TRUE(OpenDiary());
    WriteElsewhere(File(2), L"edited on the PC");
    Command(IDM_NEXT_WEEK);
    Command(IDM_PREVIOUS_WEEK);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(WindowText(panes[2].textEdit), L"edited on the PC\r\n");
    EXPECT_EQ(FileContent(File(2)), edited);
}

// The synchroniser removes a day emptied on the PC: typing into the day shown does not bring
// the file back without asking.
TEST_F(OutsideChangeSaveTest, ADayRemovedElsewhereIsNotWrittenAgainWithoutAsking)
{
    ASSERT_TRUE(OpenDiary());
    TypeInto(2, typed);
    RunElsewhere(L"del \"" + File(2) + L"\"");
    boxes.Answer(IDNO);
    Command(IDM_NEXT_WEEK);
    EXPECT_EQ(boxes.OnlyText(), Question(2));
    EXPECT_EQ(FileContent(File(2)), "<none>");
    Command(IDM_PREVIOUS_WEEK);
    EXPECT_EQ(WindowText(panes[2].textEdit), L"");
}

// The 30-second check saves the memo before the carry-over; it asks nothing, and the carry-over
// waits until the user has answered at a save of his own.
TEST_F(OutsideChangeSaveTest, TheDayChangeCheckAsksNothing)
{
    ASSERT_TRUE(WriteFileBytes(DayFile(2002, 3, 25, L".dtw"), ToShiftJis(L"持ち越し\r\n")));
    TypeWhileThePcEdits(kMemoPane);
    settings.carryOver = 1;
    SetActiveWindow(window);
    CheckAtMidnight(2002, 4, 4);
    SendMessageW(window, WM_TIMER, IDT_DAY_CHANGE, 0);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(FileContent(File(kMemoPane)), edited);
    // The missing .ini goes with a carry-over that has not run; the memo file must also still hold
    // the PC's text.
    EXPECT_EQ(FileContent(DayFile(2002, 4, 1, L".ini")), "<none>");

    boxes.Answer(IDYES);
    FocusPane(kMemoPane);
    PressKey(VK_TAB);
    SendMessageW(window, WM_TIMER, IDT_DAY_CHANGE, 0);
    // Last week's line comes first and ends in a line break, so the typed text follows on its own
    // line.
    EXPECT_EQ(FileContent(File(kMemoPane)), ToShiftJis(L"持ち越し\r\n入力した予定"));
}

} // namespace
