/*
 * Moves the open diary between weeks, months and years and checks the resulting day, week start,
 * focused pane and title, and that a week's texts and colours are saved before it is left. Unless
 * a test sets the clock first, the diary opens on Wednesday 3 April 2002, which is pane 2 of the
 * week from Monday 1 April. With the memo pane focused, the current day is the week start plus 7.
 * The later tests make saves fail and check that the text stays in its pane, marked changed, until
 * a save succeeds.
 */
#include "diary_window_fixture.h"
#include "navigation.h"
#include "week_settings.h"

#include "file_replace.h"

#include <initializer_list>
#include <memory>

namespace {

using NavigationTest = DiaryWindowTest;

// The steps form a chain, each starting from the day the one before it reached, so their order
// matters. Week steps keep the weekday, while month and year steps keep the date: 3 May 2002 is a
// Friday, pane 4, and 3 May 2001 a Thursday, pane 3.
TEST_F(NavigationTest, WeekStepsKeepTheWeekdayFocused)
{
    ASSERT_TRUE(OpenDiary());
    const struct {
        int command;
        DayNumber currentDay;
        const wchar_t *title;
    } steps[] = {
        {IDM_NEXT_WEEK, DayNumberOf(2002, 4, 10), L"4/10/02"},
        {IDM_PREVIOUS_WEEK, DayNumberOf(2002, 4, 3), L"4/3/02"},
        {IDM_NEXT_MONTH, DayNumberOf(2002, 5, 3), L"5/3/02"},
        {IDM_PREVIOUS_YEAR, DayNumberOf(2001, 5, 3), L"5/3/01"},
        {IDM_NEXT_YEAR, DayNumberOf(2002, 5, 3), L"5/3/02"},
        {IDM_PREVIOUS_MONTH, DayNumberOf(2002, 4, 3), L"4/3/02"},
    };
    for (const auto &step : steps) {
        Command(step.command);
        EXPECT_EQ(diary.currentDay, step.currentDay) << step.command;
        EXPECT_EQ(diary.weekStart, WeekStartOf(step.currentDay)) << step.command;
        EXPECT_EQ(FocusedPane(), step.currentDay - diary.weekStart) << step.command;
        EXPECT_EQ(GetFocus(), diary.focusedPane) << step.command;
        EXPECT_EQ(Title(), step.title) << step.command;
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(NavigationTest, MemoPaneStaysFocusedAcrossWeeksAndMonths)
{
    ASSERT_TRUE(OpenDiary());
    SetClock(2002, 4, 1, 9, 0);
    Command(IDM_TODAY);
    SetFocus(panes[kMemoPane].textEdit);
    // The button message is posted, so the diary handles it only in the Pump that follows.
    PostMessageW(panes[kMemoPane].textEdit, WM_LBUTTONUP, 0, 0);
    Pump();
    // 1 April plus 7. The number is also that of the next Monday, so a step must not take it for a
    // day of the following week: the next week has to be the one from 8 April, not from 15 April.
    ASSERT_EQ(diary.currentDay, DayNumberOf(2002, 4, 8));

    Command(IDM_NEXT_WEEK);
    EXPECT_EQ(diary.weekStart, DayNumberOf(2002, 4, 8));
    EXPECT_EQ(FocusedPane(), kMemoPane);
    EXPECT_EQ(diary.currentDay, diary.weekStart + 7);
    EXPECT_EQ(Title(), L"4月 2週");

    Command(IDM_PREVIOUS_WEEK);
    Command(IDM_NEXT_MONTH);
    // A month after 8 April is Wednesday 8 May, whose week starts on Monday 6 May.
    EXPECT_EQ(diary.weekStart, DayNumberOf(2002, 5, 6));
    EXPECT_EQ(FocusedPane(), kMemoPane);
    EXPECT_EQ(Title(), L"5月 2週");
}

TEST_F(NavigationTest, MonthAndYearStepsClampToTheMonthsEnd)
{
    // February 2002 has no 31st, so the step back from 31 March lands on the 28th. In the same way
    // 29 February 2004 plus a year becomes 28 February 2005.
    SetClock(2002, 3, 31, 9, 0);
    ASSERT_TRUE(OpenDiary());
    Command(IDM_PREVIOUS_MONTH);
    EXPECT_EQ(diary.currentDay, DayNumberOf(2002, 2, 28));
    EXPECT_EQ(Title(), L"2/28/02");

    SetClock(2004, 2, 29, 9, 0);
    Command(IDM_TODAY);
    Command(IDM_NEXT_YEAR);
    EXPECT_EQ(diary.currentDay, DayNumberOf(2005, 2, 28));
}

TEST_F(NavigationTest, StepsBefore1993LeaveTheWeekAsItIs)
{
    SetClock(1993, 1, 13, 9, 0);
    ASSERT_TRUE(OpenDiary());
    DayNumber shown = diary.currentDay;
    // 13 January 1993 is day 13, and both a year and a month back fall before day 0. These steps
    // are then dropped whole, while a week step is cut short at day 0.
    Command(IDM_PREVIOUS_YEAR);
    EXPECT_EQ(diary.currentDay, shown);
    Command(IDM_PREVIOUS_MONTH);
    EXPECT_EQ(diary.currentDay, shown);
    EXPECT_EQ(Title(), L"1/13/93");
}

TEST_F(NavigationTest, PreviousWeekStopsAtDayZero)
{
    SetClock(1993, 1, 6, 9, 0);
    ASSERT_TRUE(OpenDiary());
    // Day 1 is Friday 1 January 1993, so 6 January is day 6. A week back would be day -1, which is
    // raised to 0, Thursday 31 December 1992. The Monday of that week is day -3, which puts the
    // focus on pane 0 - (-3) = 3.
    Command(IDM_PREVIOUS_WEEK);
    EXPECT_EQ(diary.currentDay, 0);
    EXPECT_EQ(diary.weekStart, -3);
    Command(IDM_PREVIOUS_WEEK);
    EXPECT_EQ(diary.currentDay, 0);
    EXPECT_EQ(diary.weekStart, -3);
    // Monday 28 to Thursday 31 December 1992 have blank labels; Friday 1 January shows them.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(LabelText(panes[i].dayLabel), L"    ") << i;
        EXPECT_EQ(LabelText(panes[i].monthLabel), L"    ") << i;
    }
    EXPECT_EQ(LabelText(panes[4].dayLabel), L" 1");
    EXPECT_EQ(LabelText(panes[4].monthLabel), L" 1");
    // The month stands beside the 1st and is not repeated on Saturday the 2nd.
    EXPECT_EQ(LabelText(panes[5].monthLabel), L"    ");
    EXPECT_EQ(LabelText(panes[kMemoPane].dayLabel), L"    ");
    EXPECT_EQ(FocusedPane(), 3);
    Command(IDM_NEXT_WEEK);
    EXPECT_EQ(diary.currentDay, 7);
}

// Nothing is drawn while the week is put in; the next paint draws the new week, once.
TEST_F(NavigationTest, AWeekChangeLeavesItsDrawingToTheNextPaint)
{
    ASSERT_TRUE(WriteFileBytes(DayFile(2002, 4, 9, L".dat"), "text"));
    ASSERT_TRUE(OpenDiary());
    // No field may have a paint waiting before the move, or the checks after it would prove
    // nothing.
    for (const WeekPane &pane : panes)
        ASSERT_FALSE(GetUpdateRect(pane.textEdit, nullptr, FALSE));
    // Sent directly because Command pumps messages, and the panes would be painted before their
    // update regions could be looked at.
    SendMessageW(window, WM_COMMAND, IDM_NEXT_WEEK, 0);
    EXPECT_TRUE(IsWindowVisible(window));
    RECT commandBar;
    EXPECT_FALSE(GetUpdateRect(diary.commandBar, &commandBar, FALSE));
    for (const WeekPane &pane : panes) {
        EXPECT_TRUE(IsWindowVisible(pane.textEdit));
        EXPECT_TRUE(GetUpdateRect(pane.textEdit, nullptr, FALSE));
        EXPECT_TRUE(GetUpdateRect(pane.dayLabel, nullptr, FALSE));
    }
    Pump();
    for (const WeekPane &pane : panes)
        EXPECT_FALSE(GetUpdateRect(pane.textEdit, nullptr, FALSE));
    EXPECT_EQ(WindowText(panes[1].textEdit), L"text");
}

TEST_F(NavigationTest, RefreshCommandFromOutsideDoesNothing)
{
    ASSERT_TRUE(OpenDiary());
    // The unsaved text shows both ways a refresh could act: saving would make the day's file, and
    // reloading would empty the pane.
    TypeInto(2, L"未保存");
    Command(IDM_REFRESH_WEEK);
    EXPECT_EQ(FileContent(DayFile(2002, 4, 3, L".dat")), "<none>");
    EXPECT_EQ(WindowText(panes[2].textEdit), L"未保存");
}

// The refresh a tool runs after it closes (the calendar, the month view, the search list).
TEST_F(NavigationTest, RefreshFromTheMemoPaneKeepsItsWeekAndSavesTheColours)
{
    ASSERT_TRUE(OpenDiary());
    SetFocus(panes[kMemoPane].textEdit);
    PostMessageW(panes[kMemoPane].textEdit, WM_LBUTTONUP, 0, 0);
    // One digit is kept for each pane from Monday to Sunday. With no file the colours are 0000012,
    // and one tap takes Saturday, pane 5, from 1 to 2, which gives 0000022.
    TapDayLabel(5);
    TypeInto(kMemoPane, L"週のメモ");

    EXPECT_EQ(ShowWeek(IDM_REFRESH_WEEK, kRefreshSaveTexts), kStatusOk);
    EXPECT_EQ(diary.weekStart, DayNumberOf(2002, 4, 1));
    EXPECT_EQ(FocusedPane(), kMemoPane);
    EXPECT_EQ(diary.currentDay, diary.weekStart + 7);
    EXPECT_EQ(Title(), L"4月 1週");
    EXPECT_EQ(dayColors[5], 2);
    EXPECT_EQ(FileContent(DayFile(2002, 4, 1, L".ini")), "[DAYCOLOR]\r\nHoliday=0000022\r\n");
    EXPECT_EQ(FileContent(DayFile(2002, 4, 1, L".dtw")), ToShiftJis(L"週のメモ"));

    // A day chosen in another week is shown with its own pane focused.
    diary.currentDay = DayNumberOf(2002, 4, 17);
    // 17 April is a Wednesday, two days after Monday the 15th, so pane 2 gets the focus although
    // the memo pane had it before.
    EXPECT_EQ(ShowWeek(IDM_REFRESH_WEEK, kRefreshSaveTexts), kStatusOk);
    EXPECT_EQ(diary.weekStart, DayNumberOf(2002, 4, 15));
    EXPECT_EQ(FocusedPane(), 2);
}

TEST_F(NavigationTest, RefreshWhoseColoursCannotBeSavedKeepsTheWeekAndItsDay)
{
    std::wstring weekFile = DayFile(2002, 4, 1, L".ini");
    ASSERT_TRUE(WriteFileBytes(weekFile, "[DAYCOLOR]\r\nHoliday=0000012\r\n"));
    ASSERT_TRUE(OpenDiary());
    TapDayLabel(5);
    // Held only once the diary is open, so that the week's colours could still be read.
    FileHeldElsewhere held(weekFile);
    ASSERT_TRUE(held.Held());
    diary.currentDay = DayNumberOf(2002, 4, 17);
    EXPECT_EQ(ShowWeek(IDM_REFRESH_WEEK, kRefreshSaveTexts), kStatusWriteFailed);
    EXPECT_EQ(diary.weekStart, DayNumberOf(2002, 4, 1));
    // The caller had already set the day to 17 April, so a refused refresh has to put back 3 April
    // or the day would not belong to the week shown.
    EXPECT_EQ(diary.currentDay, DayNumberOf(2002, 4, 3));
    EXPECT_EQ(dayColors[5], 2);
}

TEST_F(NavigationTest, AnEmptyWeekSettingsFileDoesNotStopTheMove)
{
    std::wstring weekFile = DayFile(2002, 4, 1, L".ini");
    ASSERT_TRUE(WriteFileBytes(weekFile, ""));
    ASSERT_TRUE(OpenDiary());
    // An empty file gives the same colours as no file, so the tap again leads from 0000012 to
    // 0000022 and the save writes the section anew.
    TapDayLabel(5);
    Command(IDM_NEXT_WEEK);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(diary.weekStart, DayNumberOf(2002, 4, 8));
    EXPECT_EQ(FileContent(weekFile), "[DAYCOLOR]\r\nHoliday=0000022\r\n");
}

TEST_F(NavigationTest, ControlFIsTheNextWeekAccelerator)
{
    ASSERT_TRUE(OpenDiary());
    // The posted key press does not say that Control is down; that comes from the thread's key
    // state, which PressKeyWith sets first.
    PressKeyWith(VK_CONTROL, 'F');
    EXPECT_EQ(diary.currentDay, DayNumberOf(2002, 4, 10));
}

// A day file that cannot be written keeps the user's text in the pane, still marked changed,
// and the week stays shown until the save succeeds. The failure is told when it happens, with
// the day and why.
class FailedSaveTest : public DiaryWindowTest {
protected:
    // The reasons as the diary words them after each day. The tests compare whole messages, so
    // these must match its texts exactly.
    static constexpr wchar_t kReadOnly[] = L"ファイルが読み取り専用になっています";
    static constexpr wchar_t kInUse[] = L"ほかのプログラムがファイルを使用中です";
    static constexpr wchar_t kFull[] = L"ファイル容量が不足しています";

    void TearDown() override
    {
        // The limit outlasts a test that ends early at a failed ASSERT. It is lifted before the
        // base TearDown, because closing the diary there may save texts.
        SetReplaceWriteLimit(SIZE_MAX);
        DiaryWindowTest::TearDown();
    }

    // The message of failed saves: each day ("2002年4月3日") with its reason.
    static std::wstring FailedSaveText(std::initializer_list<std::pair<std::wstring, std::wstring>> days)
    {
        std::wstring text = L"ファイルの書き込みに失敗しました。";
        for (const auto &day : days)
            text += L"\n" + day.first + L": " + day.second;
        return text + L"\n入力した内容は欄に残してあります。";
    }

    // Needs the diary open on its first week, with pane 2 focused and its file made unwritable. It
    // leaves the text in the pane and the recorded boxes cleared, as ExpectMoveSaves requires.
    void ExpectMoveRefused(const wchar_t *reason)
    {
        TypeInto(2, L"新しい予定");
        Command(IDM_NEXT_WEEK);
        EXPECT_EQ(boxes.OnlyText(), FailedSaveText({{L"2002年4月3日", reason}}));
        EXPECT_EQ(diary.weekStart, DayNumberOf(2002, 4, 1));
        EXPECT_EQ(diary.currentDay, DayNumberOf(2002, 4, 3));
        EXPECT_EQ(FocusedPane(), 2);
        EXPECT_EQ(WindowText(panes[2].textEdit), L"新しい予定");
        EXPECT_TRUE(SendMessageW(panes[2].textEdit, EM_GETMODIFY, 0, 0));
        boxes.Clear();
    }
    // Types nothing itself: it passes only if the text left by ExpectMoveRefused is still marked
    // changed and is saved by the second try.
    void ExpectMoveSaves()
    {
        Command(IDM_NEXT_WEEK);
        EXPECT_TRUE(boxes.Boxes().empty());
        EXPECT_EQ(diary.weekStart, DayNumberOf(2002, 4, 8));
        EXPECT_EQ(FileContent(file), ToShiftJis(L"新しい予定"));
    }

    std::wstring file = DayFile(2002, 4, 3, L".dat");
};

TEST_F(FailedSaveTest, AReadOnlyDayFileRefusesTheMove)
{
    ASSERT_TRUE(WriteFileBytes(file, ToShiftJis(L"古い予定")));
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(OpenDiary());
    ExpectMoveRefused(kReadOnly);
    EXPECT_EQ(FileContent(file), ToShiftJis(L"古い予定"));
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL));
    ExpectMoveSaves();
}

TEST_F(FailedSaveTest, ADayFileHeldElsewhereRefusesTheMove)
{
    ASSERT_TRUE(WriteFileBytes(file, ToShiftJis(L"古い予定")));
    ASSERT_TRUE(OpenDiary());
    {
        // The inner block ends the hold before the move is tried again.
        FileHeldElsewhere held(file);
        ASSERT_TRUE(held.Held());
        ExpectMoveRefused(kInUse);
    }
    ExpectMoveSaves();
}

TEST_F(FailedSaveTest, MemoPaneRefusedMoveStillNamesTheMemoFile)
{
    std::wstring memo = DayFile(2002, 4, 1, L".dtw");
    ASSERT_TRUE(WriteFileBytes(memo, "old"));
    ASSERT_TRUE(SetFileAttributesW(memo.c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(OpenDiary());
    SetFocus(panes[kMemoPane].textEdit);
    PostMessageW(panes[kMemoPane].textEdit, WM_LBUTTONUP, 0, 0);
    Pump();
    TypeInto(kMemoPane, L"メモ");
    Command(IDM_NEXT_WEEK);
    EXPECT_EQ(boxes.OnlyText(), FailedSaveText({{L"2002年4月1日からの週のメモ", kReadOnly}}));
    // The refused move leaves the memo's own day, 8 April, in place, so a later save still works
    // out the file of 1 April.
    EXPECT_EQ(diary.currentDay, diary.weekStart + 7);
    ASSERT_TRUE(SetFileAttributesW(memo.c_str(), FILE_ATTRIBUTE_NORMAL));
    // Tab saves the memo pane into its own week's file, not into last week's.
    PressKey(VK_TAB);
    EXPECT_EQ(FileContent(memo), ToShiftJis(L"メモ"));
    EXPECT_EQ(FileContent(DayFile(2002, 3, 31, L".dtw")), "<none>");
}

// The close names every day that could not be saved, in the failure and in its question.
TEST_F(FailedSaveTest, CloseNamesEveryUnsavedDayBeforeLettingTheTextGo)
{
    const std::wstring thursday = DayFile(2002, 4, 4, L".dat");
    ASSERT_TRUE(WriteFileBytes(file, ToShiftJis(L"古い予定")));
    ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    ASSERT_TRUE(WriteFileBytes(thursday, ToShiftJis(L"木曜の予定")));
    ASSERT_TRUE(OpenDiary());
    // Taken after the diary has read Thursday's text, and kept by pointer so that it can be let go
    // before the file is read back.
    auto held = std::make_unique<FileHeldElsewhere>(thursday);
    ASSERT_TRUE(held->Held());
    TypeInto(2, L"新しい予定");
    TypeInto(3, L"木曜の新しい予定");
    TypeInto(4, L"金曜の予定");
    // Answers are used in order: OK for the failure message, then No to leaving without saving,
    // which keeps the window open.
    boxes.Answer(IDOK);
    boxes.Answer(IDNO);
    SendMessageW(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(IsWindow(window));
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text,
              FailedSaveText({{L"2002年4月3日", kReadOnly}, {L"2002年4月4日", kInUse}}));
    EXPECT_EQ(boxes.Boxes()[1].text,
              L"変更を保存できませんでした（2002年4月3日、2002年4月4日）。保存せずに終了しますか？");
    EXPECT_EQ(boxes.Boxes()[1].Buttons(), static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(WindowText(panes[2].textEdit), L"新しい予定");
    // A failed day does not stop the ones after it: Friday is saved, and so neither message names
    // it.
    EXPECT_EQ(FileContent(DayFile(2002, 4, 5, L".dat")), ToShiftJis(L"金曜の予定"));

    boxes.Clear();
    // The texts are still unsaved, so the second close brings the same two boxes, and this time
    // Yes lets them go.
    boxes.Answer(IDOK);
    boxes.Answer(IDYES);
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    held.reset();
    SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(FileContent(file), ToShiftJis(L"古い予定"));
    EXPECT_EQ(FileContent(thursday), ToShiftJis(L"木曜の予定"));
}

// Tab tells at once that the pane it leaves could not be saved; the text stays, marked changed,
// and the next Tab tries again.
TEST_F(FailedSaveTest, ASaveRefusedAtTabIsToldAtOnceWithTheDayAndWhy)
{
    const std::wstring friday = DayFile(2002, 4, 5, L".dat");
    ASSERT_TRUE(WriteFileBytes(file, ToShiftJis(L"古い予定")));
    ASSERT_TRUE(OpenDiary());
    enum Fault { kReadOnlyFile, kHeldFile, kFullStorage };
    const struct {
        Fault fault;
        const wchar_t *reason;
    } cases[] = {
        {kReadOnlyFile, kReadOnly},
        {kHeldFile, kInUse},
        {kFullStorage, kFull},
    };
    // All cases run in one open window, so each has to undo its fault before the next begins.
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.reason);
        boxes.Clear();
        std::unique_ptr<FileHeldElsewhere> held;
        if (entry.fault == kReadOnlyFile) {
            ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
        }
        if (entry.fault == kHeldFile) {
            held = std::make_unique<FileHeldElsewhere>(file);
            ASSERT_TRUE(held->Held());
        }
        // With a limit of 0 the write fails as it would on full storage, without the disk being
        // filled.
        if (entry.fault == kFullStorage)
            SetReplaceWriteLimit(0);
        SetFocus(panes[2].textEdit);
        PostMessageW(panes[2].textEdit, WM_LBUTTONUP, 0, 0);
        Pump();
        TypeInto(2, L"新しい予定");
        PressKey(VK_TAB);
        EXPECT_EQ(boxes.OnlyText(), FailedSaveText({{L"2002年4月3日", entry.reason}}));
        // Unlike a move to another week, Tab goes on to the next pane even though the save failed.
        EXPECT_EQ(FocusedPane(), 3);
        EXPECT_EQ(WindowText(panes[2].textEdit), L"新しい予定");
        EXPECT_TRUE(SendMessageW(panes[2].textEdit, EM_GETMODIFY, 0, 0));
        held.reset();
        SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(FileContent(file), ToShiftJis(L"古い予定"));

        // A day that had no file gets none from a failed save.
        if (entry.fault == kFullStorage) {
            boxes.Clear();
            TypeInto(4, L"金曜の予定");
            SetFocus(panes[4].textEdit);
            PostMessageW(panes[4].textEdit, WM_LBUTTONUP, 0, 0);
            Pump();
            PressKey(VK_TAB);
            EXPECT_EQ(boxes.OnlyText(), FailedSaveText({{L"2002年4月5日", kFull}}));
            EXPECT_EQ(FileContent(friday), "<none>");
        }
        SetReplaceWriteLimit(SIZE_MAX);
    }
    boxes.Clear();
    // Nothing is typed this time. The save happens only because the failed tries left the pane
    // marked changed.
    SetFocus(panes[2].textEdit);
    PostMessageW(panes[2].textEdit, WM_LBUTTONUP, 0, 0);
    Pump();
    PressKey(VK_TAB);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(FileContent(file), ToShiftJis(L"新しい予定"));
}

} // namespace
