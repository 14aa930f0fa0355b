/*
 * Drives the running diary window as a user would, with keys, taps, menu commands and timer
 * messages, and checks focus, title, colours, message boxes and the files written. The diary opens
 * on Wednesday 3 April 2002 unless a test sets the clock first, so pane 2 starts with the focus.
 * Posted messages take effect only when Pump runs, sent ones at once. Tests on the restartable
 * fixture can end a run and open the diary again on the same files, which shows what one run
 * leaves for the next. The last group follows the carry-over of memo lines into a new week,
 * including files that are held or read-only at the time.
 */
#include "diary_window_fixture.h"
#include "restartable_diary_fixture.h"
#include "settings.h"
#include "week_settings.h"

#include "command_bar.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

namespace {

using WeekViewTest = DiaryWindowTest;

TEST_F(WeekViewTest, TabAndShiftTabWrapAroundTheEightPanes)
{
    ASSERT_TRUE(OpenDiary());
    // Starts from the last pane, so that a single Tab has to wrap round to Monday.
    SetFocus(panes[kMemoPane].textEdit);
    PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), panes[0].textEdit);
    EXPECT_EQ(FocusedPane(), 0);
    EXPECT_EQ(diary.currentDay, diary.weekStart);
    EXPECT_EQ(Title(), L"4/1/02");
    EXPECT_TRUE(GetWindowLongW(panes[0].textEdit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    // The sunken edge marks the focused pane; Wednesday had it from the start and must have lost
    // it.
    EXPECT_FALSE(GetWindowLongW(panes[2].textEdit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);

    PressKey(VK_TAB, true);
    EXPECT_EQ(FocusedPane(), kMemoPane);
    // The memo has no day of its own: Monday plus 7 stands for it, and the title gives the week
    // instead of a date.
    EXPECT_EQ(diary.currentDay, diary.weekStart + 7);
    EXPECT_EQ(Title(), L"4月 1週");
    // Tab never reaches a text field as a character.
    for (int i = 0; i < kPaneCount; ++i)
        EXPECT_EQ(WindowText(panes[i].textEdit), L"") << i;
}

TEST_F(WeekViewTest, TabFromTheCommandBarGoesToMonday)
{
    ASSERT_TRUE(OpenDiary());
    HWND toolbar = GetDlgItem(diary.commandBar, kCommandBarMenu);
    // The toolbar is not a pane, so there is none to step on from: Tab goes to Monday, not to the
    // pane after Wednesday, which had the focus before.
    SetFocus(toolbar);
    PressKey(VK_TAB);
    EXPECT_EQ(FocusedPane(), 0);
    EXPECT_EQ(GetFocus(), panes[0].textEdit);
}

TEST_F(WeekViewTest, TabSavesThePaneItLeaves)
{
    ASSERT_TRUE(OpenDiary());
    // The save comes from leaving the pane alone; the diary is neither closed nor moved to another
    // week.
    TypeInto(2, L"12:30 会議");
    PressKey(VK_TAB);
    EXPECT_EQ(FileContent(DayFile(2002, 4, 3, L".dat")), ToShiftJis(L"12:30 会議"));
    EXPECT_EQ(FocusedPane(), 3);
}

TEST_F(WeekViewTest, TappingADayLabelCyclesItsColour)
{
    ASSERT_TRUE(OpenDiary());
    HDC dc = GetDC(window);
    auto colorOf = [&](HWND label) {
        // A colour the diary does not use goes in first. If it comes back, the window set no
        // colour for that label, which is how the memo and month labels are recognised further
        // down.
        SetTextColor(dc, RGB(1, 2, 3));
        SendMessageW(window, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(label));
        return GetTextColor(dc);
    };
    // Saturday starts blue: a tap turns it red, the next black, the third blue again.
    const COLORREF cycle[] = {RGB(255, 0, 0), RGB(0, 0, 0), RGB(0, 0, 255)};
    EXPECT_EQ(colorOf(panes[5].dayLabel), RGB(0, 0, 255));
    for (COLORREF expected : cycle) {
        // The release alone counts as the tap. It is posted to the label, as real input would be,
        // and handled in Pump.
        PostMessageW(panes[5].dayLabel, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
        Pump();
        EXPECT_EQ(colorOf(panes[5].dayLabel), expected);
        EXPECT_EQ(colorOf(panes[5].weekdayLabel), expected);
    }
    // Tapping labels leaves the keyboard focus in Wednesday's text.
    EXPECT_EQ(GetFocus(), panes[2].textEdit);
    // A tap that reaches the main window over a weekday label counts as a tap on it.
    RECT label;
    GetWindowRect(panes[0].weekdayLabel, &label);
    // GetWindowRect gives screen coordinates, but the message carries client ones; the RECT is
    // converted as its two corner points.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT *>(&label), 2);
    PostMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(label.left + 3, label.top + 3));
    Pump();
    // Monday goes from state 0, black, to 1, blue. With Saturday's taps above, the cycle is 0
    // black, 1 blue, 2 red and back to 0.
    EXPECT_EQ(dayColors[0], 1);
    EXPECT_EQ(colorOf(panes[0].dayLabel), RGB(0, 0, 255));
    // The memo pane's labels and the month labels stay black.
    EXPECT_EQ(colorOf(panes[kMemoPane].dayLabel), RGB(1, 2, 3));
    EXPECT_EQ(colorOf(panes[5].monthLabel), RGB(1, 2, 3));
    ReleaseDC(window, dc);
}

TEST_F(WeekViewTest, TappingIntoAnotherPaneMovesTheFocusMarkAndSaves)
{
    ASSERT_TRUE(OpenDiary());
    TypeInto(2, L"水曜");
    // A real press would already have given the field the focus, so that is done by hand; the
    // posted release then follows, and the old pane is saved and the edge moved.
    SetFocus(panes[5].textEdit);
    PostMessageW(panes[5].textEdit, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    Pump();
    EXPECT_EQ(FocusedPane(), 5);
    EXPECT_EQ(diary.currentDay, diary.weekStart + 5);
    EXPECT_EQ(Title(), L"4/6/02");
    EXPECT_TRUE(GetWindowLongW(panes[5].textEdit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_FALSE(GetWindowLongW(panes[2].textEdit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    EXPECT_EQ(FileContent(DayFile(2002, 4, 3, L".dat")), ToShiftJis(L"水曜"));
}

TEST_F(WeekViewTest, EditCommandsGoToTheFocusedPane)
{
    ASSERT_TRUE(OpenDiary());
    SetWindowTextW(panes[2].textEdit, L"abc");
    Command(IDM_SELECT_ALL);
    Command(IDM_DELETE);
    EXPECT_EQ(WindowText(panes[2].textEdit), L"");
    // Paste brings back the deleted text, so Delete has to leave it on the clipboard.
    Command(IDM_PASTE);
    EXPECT_EQ(WindowText(panes[2].textEdit), L"abc");
}

TEST_F(WeekViewTest, DayChangeMovesTodaysBorderAndKeepsTheWeek)
{
    ASSERT_TRUE(OpenDiary());
    SetActiveWindow(window);
    ASSERT_EQ(GetActiveWindow(), window);
    SetClock(2002, 4, 4, 0, 0);
    // The timer message is sent by hand, so the new date is noticed without waiting for the timer.
    SendMessageW(window, WM_TIMER, IDT_DAY_CHANGE, 0);
    EXPECT_EQ(diary.today, diary.weekStart + 3);
    EXPECT_FALSE(GetWindowLongW(panes[2].dayLabel, GWL_STYLE) & WS_BORDER);
    EXPECT_TRUE(GetWindowLongW(panes[3].dayLabel, GWL_STYLE) & WS_BORDER);
    // Only the border for today moves; the user stays in the pane and on the day being worked on.
    EXPECT_EQ(FocusedPane(), 2);
    EXPECT_EQ(diary.currentDay, diary.weekStart + 2);

    // Monday of the following week: the week shown stays, and none of its seven days is today any
    // more. Only the command for today moves the view on.
    SetClock(2002, 4, 8, 0, 0);
    SendMessageW(window, WM_TIMER, IDT_DAY_CHANGE, 0);
    DayNumber shown = diary.weekStart;
    for (int i = 0; i < kMemoPane; ++i)
        EXPECT_FALSE(GetWindowLongW(panes[i].dayLabel, GWL_STYLE) & WS_BORDER) << i;
    Command(IDM_TODAY);
    EXPECT_EQ(diary.weekStart, shown + 7);
    EXPECT_TRUE(GetWindowLongW(panes[0].dayLabel, GWL_STYLE) & WS_BORDER);
}

TEST_F(WeekViewTest, CloseWritesTheWeekAndTheSettings)
{
    ASSERT_TRUE(OpenDiary());
    TypeInto(4, L"金曜の予定");
    // Sunday starts red, state 2, so one tap makes it 0. With Saturday still at 1 and the other
    // days at 0, the settings file gets 0000010, Monday first.
    PostMessageW(panes[6].dayLabel, WM_LBUTTONUP, 0, 0);
    Pump();
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(FileContent(DayFile(2002, 4, 5, L".dat")), ToShiftJis(L"金曜の予定"));
    EXPECT_EQ(FileContent(DayFile(2002, 4, 1, L".ini")), "[DAYCOLOR]\r\nHoliday=0000010\r\n");
    EXPECT_EQ(FileContent(DataPath(L"DailiData.Sys")).size(), 3156u);
    EXPECT_TRUE(boxes.Boxes().empty());
}

// A week settings file saved in UTF-16 on the PC, or holding a NUL, is never written: not at
// close, and not after a tap, which tells that the colour cannot be saved.
using WeekSettingsViewTest = RestartableDiaryTest;

TEST_F(WeekSettingsViewTest, AFileThatIsNotTextStaysAsItWas)
{
    // The second file is given its length, 48, because a string built from the literal alone would
    // end at the NUL after 29 bytes. The 19 bytes from the NUL on are those a careless rewrite
    // would lose.
    const std::string files[] = {
        Utf16FileBytes(L"[DAYCOLOR]\r\nHoliday=2222222\r\n[SG]\r\nTakeOver=1\r\n"),
        std::string("[DAYCOLOR]\r\nHoliday=2222222\r\n\0[SG]\r\nTakeOver=1\r\n", 48),
    };
    const std::wstring weekFile = DayFile(2002, 4, 1, L".ini");
    for (const std::string &file : files) {
        // A UTF-16 little-endian file starts with the byte 0xFF of its byte order mark.
        SCOPED_TRACE(file[0] == '\xff' ? "UTF-16" : "NUL");
        for (bool tap : {false, true}) {
            SCOPED_TRACE(tap ? "tapped" : "untouched");
            ASSERT_TRUE(WriteFileBytes(weekFile, file));
            boxes.Clear();
            ASSERT_TRUE(OpenDiary());
            // The colour shown before the tap: a change that cannot be saved must not stay on the
            // screen either.
            DayColorState saturday = dayColors[5];
            if (tap) {
                TapDayLabel(5);
                EXPECT_EQ(boxes.OnlyText(),
                          L"この週の設定ファイルは文字として読めない内容のため、日の色の変更を保存"
                          L"できません。ファイルはそのまま残します。");
                EXPECT_EQ(dayColors[5], saturday);
            }
            // Ending the run closes the diary, so the file is compared after the close had its
            // chance to write.
            EndRun();
            EXPECT_EQ(FileContent(weekFile), file);
            // One message for the tap and none for opening or closing.
            EXPECT_EQ(boxes.Boxes().size(), tap ? 1u : 0u);
        }
    }
}

// A file held by another program when the week was shown was not read: a tap tells that the
// colour cannot be saved, and the file keeps what it held.
TEST_F(WeekSettingsViewTest, AFileThatCouldNotBeReadTakesNoColourChange)
{
    const std::string stored = "[DAYCOLOR]\r\nHoliday=2222222\r\n";
    const std::wstring weekFile = DayFile(2002, 4, 1, L".ini");
    ASSERT_TRUE(WriteFileBytes(weekFile, stored));
    {
        FileHeldElsewhere held(weekFile);
        ASSERT_TRUE(held.Held());
        ASSERT_TRUE(OpenDiary());
    }
    // The file is free again by now, but the week was shown without it, so writing colours would
    // replace settings that were never read.
    TapDayLabel(5);
    EXPECT_EQ(boxes.OnlyText(), L"この週の設定ファイルを読み込めなかったため、日の色の変更を保存できません。");
    // Saturday keeps its default, 1, and neither takes the 2 stored in the file nor moves on with
    // the tap.
    EXPECT_EQ(dayColors[5], 1);
    EndRun();
    EXPECT_EQ(FileContent(weekFile), stored);
}

// Global because the window procedure below is a plain callback; a test empties it before hooking
// the window.
std::vector<int> commandsSeen;

// Notes the command numbers that reach the window and passes messages on, so a week button still
// changes the week. Only the alarm request is stopped here.
LRESULT CALLBACK RecordCommands(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (message == WM_COMMAND) {
        commandsSeen.push_back(LOWORD(wParam));
        // The pane editor it opens has tests of its own.
        if (LOWORD(wParam) == IDM_ALARM_REQUEST)
            return 0;
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

TEST_F(WeekViewTest, DoubleTapInAPaneAsksForTheAlarmRequest)
{
    ASSERT_TRUE(OpenDiary());
    commandsSeen.clear();
    ASSERT_TRUE(SetWindowSubclass(window, RecordCommands, 8, 0));
    PostMessageW(panes[4].textEdit, WM_LBUTTONDBLCLK, 0, MAKELPARAM(5, 5));
    Pump();
    RemoveWindowSubclass(window, RecordCommands, 8);
    // Comparing the whole list also shows that the double tap sent no second command.
    EXPECT_EQ(commandsSeen, std::vector<int>{IDM_ALARM_REQUEST});
}

TEST_F(WeekViewTest, ADoubleTapOnAWeekButtonIsTwoTaps)
{
    ASSERT_TRUE(OpenDiary());
    HWND toolbar = GetDlgItem(diary.commandBar, kCommandBarButtons);
    // TB_GETITEMRECT wants the button's position in the bar, so the command is turned into an
    // index first.
    int index = static_cast<int>(SendMessageW(toolbar, TB_COMMANDTOINDEX, IDM_NEXT_WEEK, 0));
    RECT button;
    ASSERT_TRUE(SendMessageW(toolbar, TB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&button)));
    LPARAM at = MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    commandsSeen.clear();
    ASSERT_TRUE(SetWindowSubclass(window, RecordCommands, 8, 0));
    // Windows delivers the second press of a quick pair as WM_LBUTTONDBLCLK in place of
    // WM_LBUTTONDOWN. The toolbar must take it as a press, or fast tapping would lose every other
    // step.
    for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}) {
        PostMessageW(toolbar, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, at);
        Pump();
    }
    RemoveWindowSubclass(window, RecordCommands, 8);
    EXPECT_EQ(std::count(commandsSeen.begin(), commandsSeen.end(), IDM_NEXT_WEEK), 2);
    EXPECT_EQ(std::count(commandsSeen.begin(), commandsSeen.end(), IDM_ALARM_REQUEST), 0);
    // Two weeks on from 1 April, so both commands were carried out, not just sent.
    EXPECT_EQ(diary.weekStart, DayNumberOf(2002, 4, 15));
}

// The marker's pixels, read back from the window: its vertical stroke left of the day label.
COLORREF MarkerPixel(HWND window, int pane)
{
    RECT field;
    GetWindowRect(panes[pane].textEdit, &field);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT *>(&field), 2);
    HDC dc = GetDC(window);
    // The point lies 26 pixels left of the field's corner and 19 below it: for a field at (100,
    // 50) it is (74, 69).
    COLORREF pixel = GetPixel(dc, field.left - 28 + 2, field.top - 1 + 20);
    ReleaseDC(window, dc);
    return pixel;
}

TEST_F(WeekViewTest, MoreTextMarkerOnlyOnASmallScreenAndFromFourLines)
{
    ASSERT_TRUE(OpenDiary());
    // Finishes pending painting first, so the pixel read is not from an area still waiting to be
    // drawn.
    UpdateWindow(window);
    SetWindowTextW(panes[1].textEdit, L"1\r\n2\r\n3\r\n4");
    UpdateMoreMarker(1);
    EXPECT_EQ(MarkerPixel(window, 1), RGB(255, 255, 255)) << "large screen";

    // The same four lines now need the marker. Going down to three must also wipe the one already
    // drawn.
    diary.screenClass = 1;
    UpdateMoreMarker(1);
    EXPECT_EQ(MarkerPixel(window, 1), RGB(0, 0, 0));
    SetWindowTextW(panes[1].textEdit, L"1\r\n2\r\n3");
    UpdateMoreMarker(1);
    EXPECT_EQ(MarkerPixel(window, 1), RGB(255, 255, 255));
}

// The date changes while the diary is the active window, with the carry-over on.
class DayChangeTest : public RestartableDiaryTest {
protected:
    void OpenWithCarryOver()
    {
        ASSERT_TRUE(OpenDiary());
        // Switched on only after the start, so opening carries nothing and the first carry-over
        // comes with the day change. The setting is kept when the run ends, so a later OpenDiary
        // starts with it on.
        settings.carryOver = 1;
        SetActiveWindow(window);
    }

    // Midnight into the week of 8 April, whose memo another program holds: the memo typed
    // into the week of 1 April is carried once it is free.
    void CarryIntoHeldMemo()
    {
        // The memo typed has one line to carry and one starting with *, which is left behind.
        // While the file is held, the week's settings file must not appear: its TakeOver entry
        // would mark the carry-over as done. The hold ends when this function returns, so the
        // callers go on with a free file.
        OpenWithCarryOver();
        TypeInto(kMemoPane, L"持ち越し\r\n*済み");
        ASSERT_TRUE(WriteFileBytes(NextMemo(), ToShiftJis(L"来週のこと\r\n")));
        FileHeldElsewhere held(NextMemo());
        ASSERT_TRUE(held.Held());
        CheckAtMidnight(2002, 4, 8);
        SendMessageW(window, WM_TIMER, IDT_DAY_CHANGE, 0);  // the next check, still held
        EXPECT_EQ(FileContent(NextWeekFile()), "<none>");
        ASSERT_EQ(boxes.Boxes().size(), 1u) << "told once";
        EXPECT_EQ(boxes.Boxes()[0].text, L"先週のメモを今週のメモに繰り越せませんでした。"
                                         L"メモのファイルが他のプログラムで使われている可能性があります。"
                                         L"しばらくしてからもう一度繰り越します。");
        EXPECT_EQ(boxes.Boxes()[0].Icon(), static_cast<UINT>(MB_ICONEXCLAMATION));
        boxes.Clear();
    }

    static std::wstring NextMemo() { return DayFile(2002, 4, 8, L".dtw"); }
    static std::wstring NextWeekFile() { return DayFile(2002, 4, 8, L".ini"); }
    // Carried lines go above what the new week's memo already held.
    static std::string Carried() { return ToShiftJis(L"持ち越し\r\n来週のこと\r\n"); }
};

TEST_F(DayChangeTest, CarryOverKeepsTheMemoBeingTyped)
{
    // Last week's memo, the source of the carry-over.
    ASSERT_TRUE(WriteFileBytes(DayFile(2002, 3, 25, L".dtw"), ToShiftJis(L"持ち越し\r\n")));
    OpenWithCarryOver();
    TypeInto(kMemoPane, L"書きかけのメモ");
    SendMessageW(panes[kMemoPane].textEdit, EM_SETSEL, 3, 3);
    CheckAtMidnight(2002, 4, 4);
    // Saved before the week's memo file was touched, carried lines on top, and read back with
    // the caret where it was in the text typed.
    EXPECT_EQ(FileContent(DayFile(2002, 4, 1, L".dtw")), ToShiftJis(L"持ち越し\r\n書きかけのメモ"));
    EXPECT_EQ(WindowText(panes[kMemoPane].textEdit), L"持ち越し\r\n書きかけのメモ");
    // The carried line is 4 characters and a line break of 2, so the caret moves from 3 to 3 + 6 =
    // 9.
    EXPECT_EQ(Selection(kMemoPane), std::make_pair(DWORD{9}, DWORD{9}));
}

TEST_F(DayChangeTest, AChangeThatCarriesNothingLeavesTheMemoBeingTypedAlone)
{
    OpenWithCarryOver();
    TypeInto(kMemoPane, L"一行目\r\n\r\n二行目");
    // The selection is the second line break, after 3 characters and the first break. Saving and
    // reading back would drop the blank line, so text and selection can only stay like this if the
    // pane is left alone.
    SendMessageW(panes[kMemoPane].textEdit, EM_SETSEL, 5, 7);
    CheckAtMidnight(2002, 4, 4);
    EXPECT_EQ(WindowText(panes[kMemoPane].textEdit), L"一行目\r\n\r\n二行目");
    EXPECT_EQ(Selection(kMemoPane), std::make_pair(DWORD{5}, DWORD{7}));
    EXPECT_TRUE(SendMessageW(panes[kMemoPane].textEdit, EM_GETMODIFY, 0, 0));
    // With nothing to carry, the week is still marked as done.
    EXPECT_EQ(FileContent(DayFile(2002, 4, 1, L".ini")), "[SG]\r\nTakeOver=1\r\n");
}

TEST_F(DayChangeTest, MidnightIntoANewWeekCarriesTheMemoLinesStillBeingTyped)
{
    // Set before opening: 31 March is a Sunday, so the diary opens on the week of 25 March and
    // midnight begins a new one.
    SetClock(2002, 3, 31, 23, 50);
    OpenWithCarryOver();
    TypeInto(kMemoPane, L"紙を買う\r\n*済んだこと");
    CheckAtMidnight(2002, 4, 1);
    EXPECT_EQ(FileContent(DayFile(2002, 4, 1, L".dtw")), ToShiftJis(L"紙を買う\r\n"));
    EXPECT_EQ(FileContent(DayFile(2002, 4, 1, L".ini")), "[SG]\r\nTakeOver=1\r\n");
    // The old week's memo is saved whole, including the * line that is not carried. The view stays
    // on that week, since the date change does not turn the page.
    EXPECT_EQ(FileContent(DayFile(2002, 3, 25, L".dtw")), ToShiftJis(L"紙を買う\r\n*済んだこと"));
    EXPECT_EQ(diary.weekStart, DayNumberOf(2002, 3, 25));
    EXPECT_EQ(WindowText(panes[kMemoPane].textEdit), L"紙を買う\r\n*済んだこと");
}

TEST_F(DayChangeTest, CarryOverIntoAMemoHeldElsewhereIsDoneAtTheNextCheck)
{
    // The helper's ASSERTs return only from the helper; without this wrapper the test would run on
    // after one failed.
    ASSERT_NO_FATAL_FAILURE(CarryIntoHeldMemo());
    EXPECT_EQ(FileContent(NextMemo()), ToShiftJis(L"来週のこと\r\n"));
    SendMessageW(window, WM_TIMER, IDT_DAY_CHANGE, 0);
    EXPECT_EQ(FileContent(NextMemo()), Carried());
    EXPECT_EQ(FileContent(NextWeekFile()), "[SG]\r\nTakeOver=1\r\n");
    // A third check finds TakeOver=1 and must not put the lines in twice.
    SendMessageW(window, WM_TIMER, IDT_DAY_CHANGE, 0);
    EXPECT_EQ(FileContent(NextMemo()), Carried());
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(DayChangeTest, CarryOverIntoAMemoHeldElsewhereIsDoneAtTheNextStart)
{
    ASSERT_NO_FATAL_FAILURE(CarryIntoHeldMemo());
    EndRun();
    // The clock still stands at 8 April, so the new run opens on the new week and shows the
    // carried memo straight away.
    ASSERT_TRUE(OpenDiary());
    EXPECT_EQ(FileContent(NextMemo()), Carried());
    EXPECT_EQ(FileContent(NextWeekFile()), "[SG]\r\nTakeOver=1\r\n");
    EXPECT_EQ(WindowText(panes[kMemoPane].textEdit), FromShiftJis(Carried()));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(DayChangeTest, ACarryOverThatFailedAtStartIsDoneAtTheNextCheck)
{
    OpenWithCarryOver();
    // This first run only stores the carry-over setting; last week's memo is written afterwards
    // and held during the second start.
    EndRun();
    const std::wstring lastMemo = DayFile(2002, 3, 25, L".dtw");
    ASSERT_TRUE(WriteFileBytes(lastMemo, ToShiftJis(L"持ち越し\r\n")));
    {
        FileHeldElsewhere held(lastMemo);
        ASSERT_TRUE(held.Held());
        ASSERT_TRUE(OpenDiary());
    }
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    // No settings file yet, so the carry-over that failed at the start still counts as due.
    EXPECT_EQ(FileContent(DayFile(2002, 4, 1, L".ini")), "<none>");
    SetActiveWindow(window);
    SendMessageW(window, WM_TIMER, IDT_DAY_CHANGE, 0);
    EXPECT_EQ(FileContent(DayFile(2002, 4, 1, L".dtw")), ToShiftJis(L"持ち越し\r\n"));
    EXPECT_EQ(FileContent(DayFile(2002, 4, 1, L".ini")), "[SG]\r\nTakeOver=1\r\n");
    // The week carried into is the one on the screen, so its memo pane has to be read again from
    // the file.
    EXPECT_EQ(WindowText(panes[kMemoPane].textEdit), L"持ち越し\r\n");
    // Still the one message from the start: the later success is silent.
    EXPECT_EQ(boxes.Boxes().size(), 1u);
}

TEST_F(DayChangeTest, CarryOverKeepsAMemoThatCouldNotBeSaved)
{
    ASSERT_TRUE(WriteFileBytes(DayFile(2002, 3, 25, L".dtw"), ToShiftJis(L"持ち越し\r\n")));
    std::wstring memo = DayFile(2002, 4, 1, L".dtw");
    ASSERT_TRUE(WriteFileBytes(memo, "old"));
    ASSERT_TRUE(SetFileAttributesW(memo.c_str(), FILE_ATTRIBUTE_READONLY));
    OpenWithCarryOver();
    TypeInto(kMemoPane, L"書きかけのメモ");
    CheckAtMidnight(2002, 4, 4);
    // The typed memo cannot be saved, so the lines are not carried and the pane is not read again;
    // reading it would replace the typed text with the old file.
    EXPECT_EQ(WindowText(panes[kMemoPane].textEdit), L"書きかけのメモ");
    EXPECT_EQ(FileContent(memo), "old");
    EXPECT_EQ(FileContent(DayFile(2002, 4, 1, L".ini")), "<none>");
    // The rest of the day change goes ahead: Thursday gets the border for today.
    EXPECT_TRUE(GetWindowLongW(panes[3].dayLabel, GWL_STYLE) & WS_BORDER);
    // The carry-over waits for the memo; once it can be saved, the next check carries.
    ASSERT_TRUE(SetFileAttributesW(memo.c_str(), FILE_ATTRIBUTE_NORMAL));
    SendMessageW(window, WM_TIMER, IDT_DAY_CHANGE, 0);
    EXPECT_EQ(FileContent(memo), ToShiftJis(L"持ち越し\r\n書きかけのメモ"));
    EXPECT_EQ(WindowText(panes[kMemoPane].textEdit), L"持ち越し\r\n書きかけのメモ");
    EXPECT_EQ(FileContent(DayFile(2002, 4, 1, L".ini")), "[SG]\r\nTakeOver=1\r\n");
}

} // namespace
