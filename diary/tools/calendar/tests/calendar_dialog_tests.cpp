/*
 * Opens the month calendar inside a running diary and checks what it shows, what it selects and
 * which day the diary ends on. A test hands over a list of steps that run one after another while
 * the dialog is open. A step acts on the dialog, a later one looks at the outcome, and the diary's
 * own state is checked once the dialog has closed. Where closing is the point, a last step that
 * reports a failure stands behind the closing one, so it runs only if the dialog is still there.
 * Cells are addressed by their index 0 to 41 in the grid.
 */
#include "calendar_dialog.h"
#include "caption_fit.h"
#include "caption_ok.h"
#include "command_bar.h"
#include "real_input.h"
#include "settings.h"
#include "tool_dialog_driver.h"
#include "window_picture.h"

#include <commctrl.h>

namespace {

using Driver = ToolDialogDriver;

// The helpers that read the dialog are static and take its handle, since the window exists only
// while the steps run. What must hold afterwards is read from the fixture's diary and panes.
class CalendarTest : public ToolDialogTest {
protected:
    // Opens the diary on the day, then runs the steps in the calendar.
    void RunCalendar(int year, int month, int day, std::vector<Driver::Step> steps)
    {
        RunTool(IDM_CALENDAR, year, month, day, std::move(steps));
    }

    // k runs from 0 to 41, row by row: k % 7 is the column with Sunday as 0, and k / 7 is the row.
    // Cell 10 is the Wednesday of the second row, control 1034.
    static HWND Cell(HWND dialog, int k) { return GetDlgItem(dialog, IDC_CAL_FIRST_CELL + k); }
    static std::wstring CellText(HWND dialog, int k) { return WindowText(Cell(dialog, k)); }
    static bool HasBorder(HWND window) { return (GetWindowLongPtrW(window, GWL_STYLE) & WS_BORDER) != 0; }

    // The index of the one cell with the selection border, or -1 when none or several have it.
    static int SelectedCell(HWND dialog)
    {
        // Finding a second border gives -1 rather than the first match, so a border left behind on
        // the cell selected before fails the test instead of passing unnoticed.
        int found = -1;
        for (int k = 0; k < 42; ++k) {
            if (HasBorder(Cell(dialog, k))) {
                if (found >= 0)
                    return -1;
                found = k;
            }
        }
        return found;
    }

    // Asks the dialog for the colour the way a static control does before it paints: the handler
    // of WM_CTLCOLORSTATIC sets the text colour on the device context passed to it, and that
    // colour is read back.
    static COLORREF TextColor(HWND dialog, HWND control)
    {
        HDC dc = CreateCompatibleDC(nullptr);
        // A new device context already has black text. This odd colour makes a control the dialog
        // left alone differ from one it really set to black.
        SetTextColor(dc, RGB(1, 2, 3));
        SendMessageW(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
        COLORREF color = GetTextColor(dc);
        DeleteDC(dc);
        return color;
    }

    // A control without a font of its own answers WM_GETFONT with null. GetObjectW then fills in
    // nothing and the zeroed structure comes back, with height and weight 0.
    static LOGFONTW FontOf(HWND control)
    {
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof(font), &font);
        return font;
    }

    static void TapCell(HWND dialog, int k) { Driver::Tap(dialog, Cell(dialog, k)); }

    // Goes through real input at the middle of the cell, so the system sees the presses and can
    // join two of them into a double click.
    static void RealTapCell(HWND dialog, int k)
    {
        RECT rect = Driver::ClientRectOf(dialog, Cell(dialog, k));
        RealTap(dialog, POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    }
    // Has the form of a button click: notification code 0 is BN_CLICKED. The message is sent, not
    // posted, so the dialog has handled the command when this returns.
    static void Press(HWND dialog, int id) { SendMessageW(dialog, WM_COMMAND, id, 0); }

    void WriteDay(int year, int month, int day, const std::string &bytes)
    {
        // A failed assertion leaves only this helper. The test that called it is marked as failed
        // but runs on.
        ASSERT_TRUE(WriteFileBytes(DayFile(year, month, day, L".dat"), bytes));
    }
};

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

TEST_F(CalendarTest, ShowsTheMonthOfTheCurrentDayWithItsLeadingBlanks)
{
    RunCalendar(2002, 4, 3, {[&](HWND dialog) {
        // Month and day are padded with a space to two places, as are the month display and the
        // numbers in the cells below.
        EXPECT_EQ(WindowText(dialog), L"今日は2002/ 4/ 3");
        EXPECT_TRUE(GetWindowLongPtrW(dialog, GWL_EXSTYLE) & WS_EX_CAPTIONOKBTN);
        EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_CAL_YEAR)), L"2002");
        EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_CAL_MONTH)), L" 4");
        EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_CAL_SUNDAY)), L"日");
        EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_CAL_SATURDAY)), L"土");
        EXPECT_EQ(TextColor(dialog, GetDlgItem(dialog, IDC_CAL_SUNDAY)), kRed);
        EXPECT_EQ(TextColor(dialog, GetDlgItem(dialog, IDC_CAL_SATURDAY)), kBlue);
        EXPECT_EQ(CellText(dialog, 0), L"");   // April 2002 begins on a Monday
        EXPECT_EQ(CellText(dialog, 1), L" 1");
        EXPECT_EQ(CellText(dialog, 30), L"30");
        EXPECT_EQ(CellText(dialog, 31), L"");
        // With a Monday as the 1st there is one leading blank, so in April 2002 cell k shows day
        // k. Many tests here use this month for that reason and pass the same number as cell and
        // as day.
        EXPECT_EQ(SelectedCell(dialog), 3);
        EXPECT_EQ(GetFocus(), Cell(dialog, 3));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDC_CAL_YEAR_EDIT)));
        // The calendar sits over the right column when a left-column pane had the focus.
        RECT own, client;
        GetWindowRect(dialog, &own);
        GetClientRect(window, &client);
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        EXPECT_EQ(own.left - origin.x, client.right / 2 + 5);
        EXPECT_EQ(own.top - origin.y, 8);
    }});
    // No step confirmed a day, so the current day must come out as it went in.
    EXPECT_EQ(diary.currentDay, DayNumberOf(2002, 4, 3));
}

TEST_F(CalendarTest, OpensOverTheLeftColumnForARightColumnPane)
{
    ASSERT_TRUE(OpenDiary());
    SetFocus(panes[5].textEdit);
    // The button release is posted along with the focus change, and the assertion after the pump
    // makes sure that the diary took pane 5 as its focused one before the calendar opens.
    PostMessageW(panes[5].textEdit, WM_LBUTTONUP, 0, 0);
    Pump();
    ASSERT_EQ(FocusedPane(), 5);
    // Panes count from Monday as 0, so Saturday 6 April belongs to pane 5, and the calendar must
    // leave the right column free.
    RunTool(IDM_CALENDAR, 2002, 4, 6, {[&](HWND dialog) {
        RECT own;
        GetWindowRect(dialog, &own);
        POINT origin{0, 0};
        ClientToScreen(window, &origin);
        EXPECT_EQ(own.left - origin.x, 5);
        EXPECT_EQ(own.top - origin.y, 8);
        EXPECT_EQ(SelectedCell(dialog), 6);
    }});
}

// The day after the week shown is that week's memo pane to the week view; picked here it is
// a day, and its own week is shown.
TEST_F(CalendarTest, ConfirmingTheMondayAfterTheWeekShowsItsWeek)
{
    RunCalendar(2002, 4, 3, {
        [&](HWND dialog) { TapCell(dialog, 8); },
        [&](HWND dialog) { TapCell(dialog, 8); },
    });
    // The week of 3 April starts on Monday the 1st, so the 8th is exactly seven days past its
    // start. Had it been taken for the memo pane, the week would still start on the 1st.
    EXPECT_EQ(diary.weekStart, DayNumberOf(2002, 4, 8));
    EXPECT_EQ(FocusedPane(), 0);
    EXPECT_EQ(Title(), L"4/8/02");
}

TEST_F(CalendarTest, MonthsFillTheirCellsFromTheirFirstWeekday)
{
    // firstCell is the weekday of the 1st with Sunday as 0, and lastCell is firstCell plus the
    // days of the month minus 1. For March 2003 that is 6 + 31 - 1 = 36, the second cell of the
    // sixth row.
    struct Case {
        int year, month, firstCell, lastCell;
    } cases[] = {
        {2004, 2, 0, 28},   // begins on a Sunday: no leading blank
        {2003, 3, 6, 36},   // begins on a Saturday with 31 days: six rows
        {2009, 2, 0, 27},   // 28 days from a Sunday: exactly four rows
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month);
        RunCalendar(c.year, c.month, 10, {[&](HWND dialog) {
            // Goes over all 42 cells, not just the filled ones, so numbers outside the month are
            // caught as well.
            for (int k = 0; k < 42; ++k) {
                bool holds = k >= c.firstCell && k <= c.lastCell;
                std::wstring expected = L"";
                if (holds) {
                    wchar_t number[4];
                    // The day is the distance from the first filled cell plus 1: in March 2003
                    // cell 6 gives " 1" and cell 36 gives "31". Two characters and the terminator
                    // fit the buffer of four.
                    swprintf(number, 4, L"%2d", k - c.firstCell + 1);
                    expected = number;
                }
                EXPECT_EQ(CellText(dialog, k), expected) << k;
            }
        }});
    }
}

TEST_F(CalendarTest, DaysAreColouredByKindAndUnderlinedByEntry)
{
    SetClock(2001, 9, 10, 9, 0);
    ASSERT_TRUE(OpenDiary());
    WriteDay(2001, 9, 12, "会議\r\n");
    WriteDay(2001, 9, 23, "秋分\r\n");
    WriteDay(2001, 9, 15, "");  // a file left empty is no entry
    RunCalendar(2001, 9, 10, {[&](HWND dialog) {
        // September 2001 begins on a Saturday: cell k shows day k - 5.
        struct Case {
            int day;
            COLORREF color;
            // In the cases below, italic goes with red, heavy with red or blue, and underline
            // depends only on the day having an entry.
            bool heavy, italic, underline;
        } cases[] = {
            {1, kBlue, true, false, false},   // Saturday
            {2, kRed, true, true, false},     // Sunday
            {3, kBlack, false, false, false},
            {12, kBlack, false, false, true},
            {15, kRed, true, true, false},    // 敬老の日 on a Saturday: red, the empty file no entry
            {23, kRed, true, true, true},     // the equinox on a Sunday, with an entry
            {24, kRed, true, true, false},    // and the Monday after it
            {25, kBlack, false, false, false},
        };
        for (const Case &c : cases) {
            // The inverse of the rule above: day 23 is in cell 28, and 28 % 7 = 0 is the Sunday
            // column.
            HWND cell = Cell(dialog, c.day + 5);
            LOGFONTW font = FontOf(cell);
            EXPECT_EQ(TextColor(dialog, cell), c.color) << c.day;
            EXPECT_EQ(font.lfWeight >= 900, c.heavy) << c.day;
            EXPECT_EQ(font.lfItalic != 0, c.italic) << c.day;
            EXPECT_EQ(font.lfUnderline != 0, c.underline) << c.day;
            // A positive height is the height of the whole character cell. A negative one would
            // mean the character height without internal leading.
            EXPECT_EQ(font.lfHeight, 12) << c.day;
        }
    }});
}

TEST_F(CalendarTest, ASecondTapOnTheSelectedDayConfirmsIt)
{
    // Each tap has its own step, so the step after it sees the selection that tap left. The blank
    // cell 0 must neither take the selection nor close the dialog.
    RunCalendar(2002, 4, 3, {
        [&](HWND dialog) { TapCell(dialog, 0); },   // blank: nothing
        [&](HWND dialog) {
            EXPECT_EQ(SelectedCell(dialog), 3);
            TapCell(dialog, 10);                     // 10 April: selected only
        },
        [&](HWND dialog) {
            EXPECT_EQ(SelectedCell(dialog), 10);
            EXPECT_EQ(GetFocus(), Cell(dialog, 10));
            TapCell(dialog, 10);
        },
        [&](HWND) { ADD_FAILURE() << "the second tap did not close the calendar"; },
    });
    EXPECT_EQ(diary.currentDay, DayNumberOf(2002, 4, 10));
    // 10 April 2002 is a Wednesday, so the week shown has moved on to Monday the 8th.
    EXPECT_EQ(diary.weekStart, DayNumberOf(2002, 4, 8));
    EXPECT_EQ(Title(), L"4/10/02");
    EXPECT_EQ(GetFocus(), diary.focusedPane);
}

// A second tap within the double-click time reaches the calendar as a double click.
TEST_F(CalendarTest, AQuickSecondTapConfirmsToo)
{
    RunCalendar(2002, 4, 3, {
        [&](HWND dialog) {
            // Both taps are in one step, with no check between them to take up time and push the
            // second one past the double-click interval.
            RealTapCell(dialog, 10);
            RealTapCell(dialog, 10);
        },
        [&](HWND) { ADD_FAILURE() << "the quick second tap did not close the calendar"; },
    });
    EXPECT_EQ(diary.currentDay, DayNumberOf(2002, 4, 10));
}

// Whatever the rounding of the dialog's units, each pixel of a day's cell is that day's.
TEST_F(CalendarTest, TapsAtTheFourCornersOfEveryDayHitThatDay)
{
    const struct {
        int year, month;
    } months[] = {{2003, 3}, {2004, 2}};  // six rows from a Saturday; from a Sunday
    for (const auto &shown : months) {
        SCOPED_TRACE(testing::Message() << shown.year << "-" << shown.month);
        // A tap on the day the calendar opened on confirms it at once, so the month is opened on
        // the 15th: the first tap falls on the 1st, and the 15th is tapped only after the 14th.
        RunCalendar(shown.year, shown.month, 15, {[&](HWND dialog) {
            // Corner by corner, so that no two taps in a row fall on one day and confirm it.
            for (int corner = 0; corner < 4; ++corner) {
                for (int k = 0; k < 42; ++k) {
                    if (CellText(dialog, k).empty())
                        continue;
                    RECT cell = Driver::ClientRectOf(dialog, Cell(dialog, k));
                    // Bit 0 of corner picks right over left, bit 1 picks bottom over top, so 0 to
                    // 3 are top left, top right, bottom left and bottom right. The right and
                    // bottom edges of a RECT lie just outside it, hence the - 1.
                    POINT at{corner % 2 ? cell.right - 1 : cell.left, corner / 2 ? cell.bottom - 1 : cell.top};
                    // The press goes to the dialog in its own client coordinates, not to the
                    // cell's window, so it is the dialog that must find the cell under the point.
                    SendMessageW(dialog, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
                    EXPECT_EQ(SelectedCell(dialog), k) << "corner " << corner;
                }
            }
        }});
    }
}

// The selection and the cell that a second tap confirms are two separate things. Opening the
// calendar and tapping set both, while arrow keys move only the selection.
TEST_F(CalendarTest, KeysMoveTheSelectionWithoutChangingWhatATapConfirms)
{
    // After key moves, a tap on the cell selected before them confirms at once...
    RunCalendar(2002, 4, 3, {
        [&](HWND) { Driver::Key(VK_RIGHT); },
        [&](HWND) { Driver::Key(VK_DOWN); },
        [&](HWND dialog) {
            // Right moves from 3 to 4 and down adds a row of seven, giving 11. The cell a tap
            // confirms is still 3.
            EXPECT_EQ(SelectedCell(dialog), 11);
            TapCell(dialog, 3);
        },
        [&](HWND) { ADD_FAILURE() << "the tap did not confirm"; },
    });
    EXPECT_EQ(diary.currentDay, DayNumberOf(2002, 4, 3));

    // ...while a first tap on the cell the keys reached only selects it.
    RunCalendar(2002, 4, 3, {
        [&](HWND) { Driver::Key(VK_LEFT); },
        [&](HWND dialog) { TapCell(dialog, 2); },
        [&](HWND dialog) { EXPECT_EQ(SelectedCell(dialog), 2); },
    });
    EXPECT_EQ(diary.currentDay, DayNumberOf(2002, 4, 3));
}

TEST_F(CalendarTest, KeyMovesStopAtTheWeekAndTheMonthsEdges)
{
    // April 2002: cell k shows day k; the 6th is a Saturday, the 7th a Sunday.
    struct Case {
        // Both from and to serve as day and as cell index, which works because the two are equal
        // in April 2002.
        int from;
        WORD key;
        int to;
    } cases[] = {
        {6, VK_RIGHT, 6},   // Saturday
        {7, VK_LEFT, 7},    // Sunday
        {3, VK_UP, 3},      // first row
        {1, VK_LEFT, 1},    // the 1st: nothing before it
        {29, VK_DOWN, 29},  // last filled row
        {24, VK_DOWN, 24},  // the cell below is blank
        {23, VK_DOWN, 30},
        {10, VK_UP, 3},
        {10, VK_RIGHT, 11},
        {10, VK_LEFT, 9},
    };
    // Each case opens the calendar anew on its starting day, so a move that goes wrong does not
    // shift the cases after it.
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.key);
        RunCalendar(2002, 4, c.from, {
            [&](HWND) { Driver::Key(c.key); },
            [&](HWND dialog) {
                EXPECT_EQ(SelectedCell(dialog), c.to);
                EXPECT_EQ(GetFocus(), Cell(dialog, c.to));
                // Confirming after the key shows that OK takes the selected cell, even though the
                // keys leave the cell that a tap confirms where it was.
                Press(dialog, IDOK);
            },
        });
        EXPECT_EQ(diary.currentDay, DayNumberOf(2002, 4, c.to));
    }
}

TEST_F(CalendarTest, MonthStepsClampTheDayAndStopBefore1993)
{
    // 31 March steps back to 29 February, the last day of that month in 2004. The step forward
    // again gives 29 March, not the 31st, because the clamped day replaces the old one.
    RunCalendar(2004, 3, 31, {
        [&](HWND dialog) { Press(dialog, IDC_CAL_PREVIOUS); },
        [&](HWND dialog) {
            EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_CAL_MONTH)), L" 2");
            // February 2004 has no leading blank, so its day 29 is in cell 28.
            EXPECT_EQ(SelectedCell(dialog), 28 + 0);  // February 2004 begins on a Sunday
            Press(dialog, IDC_CAL_NEXT);
        },
        [&](HWND dialog) {
            EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_CAL_MONTH)), L" 3");
            Press(dialog, IDOK);
        },
    });
    EXPECT_EQ(diary.currentDay, DayNumberOf(2004, 3, 29));

    // 1993 is the first year the calendar offers, so a step back from its January must change
    // neither the month nor the day.
    RunCalendar(1993, 1, 20, {
        [&](HWND dialog) { Press(dialog, IDC_CAL_PREVIOUS); },
        [&](HWND dialog) {
            EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_CAL_YEAR)), L"1993");
            EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_CAL_MONTH)), L" 1");
            Press(dialog, IDOK);
        },
    });
    EXPECT_EQ(diary.currentDay, DayNumberOf(1993, 1, 20));
}

// A month reached by a step looks as it does when the calendar opens on it: no colour, weight
// or underline of the month before stays, also where both months have the same number in a
// cell (February and March of a common year begin on the same weekday).
TEST_F(CalendarTest, AMonthStepShowsWhatOpeningOnThatMonthShows)
{
    struct Month {
        int year, month;
    };
    std::vector<Month> months;
    // A common year and a leap year, so February is shown with both 28 and 29 days.
    for (int year : {2027, 2028}) {
        for (int month = 1; month <= 12; ++month) {
            months.push_back({year, month});
            // The entry is on a different day each month, from the 11th in January to the 22nd in
            // December, so an underline left over from the neighbouring month shows up.
            WriteDay(year, month, month + 10, "予定\r\n");
        }
    }
    // February and March 2027 both begin on a Monday, so the 16th is in the same cell with the
    // same number in both. Only February has an entry there, and the step to March must remove the
    // underline.
    WriteDay(2027, 2, 16, "予定\r\n");

    std::vector<WindowPicture> opened;
    // Day 1 exists in all months, so the steps later on keep it without clamping and have the same
    // cell selected as in these pictures.
    for (const Month &m : months)
        RunCalendar(m.year, m.month, 1, {[&](HWND dialog) { opened.push_back(TakeWindowPicture(dialog)); }});
    // The steps index opened by the position of the month, so a missing picture has to end the
    // test here, before one is read past the end.
    ASSERT_EQ(opened.size(), months.size());

    // Every month forward from the first, then every month back from the last.
    struct Step {
        int button;
        size_t to;
    };
    std::vector<Step> route;
    for (size_t i = 1; i < months.size(); ++i)
        route.push_back({IDC_CAL_NEXT, i});
    // The decrement is part of the condition: with 24 months the body first sees 22 and last sees
    // 0, and the unsigned index is never used after it wraps.
    for (size_t i = months.size() - 1; i-- > 0;)
        route.push_back({IDC_CAL_PREVIOUS, i});
    std::vector<Driver::Step> steps;
    for (const Step &step : route) {
        // step is copied into the closure because the steps run only after this loop has ended.
        // The vectors and the fixture are captured by reference and outlive the run.
        steps.push_back([&, step](HWND dialog) { Press(dialog, step.button); });
        steps.push_back([&, step](HWND dialog) {
            const Month &to = months[step.to];
            // Used only in the failure message: a forward step came from the month before, a
            // backward step from the month after.
            const Month &from = months[step.button == IDC_CAL_NEXT ? step.to - 1 : step.to + 1];
            WindowPicture stepped = TakeWindowPicture(dialog);
            EXPECT_TRUE(stepped == opened[step.to])
                << from.year << "-" << from.month << " to " << to.year << "-" << to.month << ": "
                << Differences(stepped, opened[step.to]);
        });
    }
    RunCalendar(months.front().year, months.front().month, 1, std::move(steps));
}

// A year applied in the editor, or a key move, shows what opening on the day reached shows,
// also where both years have the same calendar (2021 and 2027, 2000 and 2028) but other
// holidays and entries in the same cells.
TEST_F(CalendarTest, AYearStepOrAKeyMoveShowsWhatOpeningOnItsDayShows)
{
    // Only 2027 and 2028 get entries. Going from 2027 to 2021 must therefore take underlines away,
    // and going from 2021 to 2027 must add them, in cells whose numbers stay the same.
    for (int year : {2027, 2028}) {
        for (int month = 1; month <= 12; ++month)
            WriteDay(year, month, month + 10, "予定\r\n");
    }
    WriteDay(2027, 2, 16, "予定\r\n");
    // Gives two steps, since the year editor must be opened by a tap on the year display before
    // its text can be set and applied.
    auto yearStep = [this](const wchar_t *year) {
        return std::vector<Driver::Step>{
            [](HWND dialog) { Driver::Tap(dialog, GetDlgItem(dialog, IDC_CAL_YEAR)); },
            [year](HWND dialog) {
                SetWindowTextW(GetDlgItem(dialog, IDC_CAL_YEAR_EDIT), year);
                Press(dialog, IDC_CAL_APPLY_YEAR);
            }};
    };
    auto key = [](WORD key) { return std::vector<Driver::Step>{[key](HWND) { Driver::Key(key); }}; };
    // The first date is where the move starts and the second, ending in 2, is where it must
    // arrive. The latter is opened directly to get the picture to compare with.
    struct Case {
        const char *move;
        int year, month, day;
        std::vector<Driver::Step> steps;
        int year2, month2, day2;
    } cases[] = {
        {"year 2028", 2027, 2, 10, yearStep(L"2028"), 2028, 2, 10},
        {"year 2027", 2028, 9, 10, yearStep(L"2027"), 2027, 9, 10},
        {"year 2021", 2027, 3, 10, yearStep(L"2021"), 2021, 3, 10},
        {"year 2027", 2021, 2, 10, yearStep(L"2027"), 2027, 2, 10},
        {"year 2000", 2028, 2, 10, yearStep(L"2000"), 2000, 2, 10},
        {"year 2028", 2000, 1, 10, yearStep(L"2028"), 2028, 1, 10},
        {"right", 2027, 3, 10, key(VK_RIGHT), 2027, 3, 11},
        {"left", 2027, 3, 10, key(VK_LEFT), 2027, 3, 9},
        {"up", 2027, 3, 10, key(VK_UP), 2027, 3, 3},
        {"down", 2027, 3, 10, key(VK_DOWN), 2027, 3, 17},
    };
    // Not const, because the step that takes the picture is appended to the case's own list, which
    // is then moved into the run. A case can therefore run only once.
    for (Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " " << c.move);
        WindowPicture opened, moved;
        RunCalendar(c.year2, c.month2, c.day2, {[&](HWND dialog) { opened = TakeWindowPicture(dialog); }});
        c.steps.push_back([&](HWND dialog) { moved = TakeWindowPicture(dialog); });
        RunCalendar(c.year, c.month, c.day, std::move(c.steps));
        // Two pictures that both failed to be taken could compare as equal, so the reference must
        // hold pixels first.
        ASSERT_FALSE(opened.pixels.empty());
        EXPECT_TRUE(moved == opened) << Differences(moved, opened);
    }
}

// On the low screen (640 x 240) the whole calendar is on the diary's window, with its whole
// caption beside the caption's buttons.
TEST_F(CalendarTest, FitsALowScreenWithItsWholeCaption)
{
    ASSERT_TRUE(OpenDiary());
    SetWindowPos(window, nullptr, 0, 0, 640, 240, SWP_NOZORDER);
    Pump();
    // Read after the resize and the pump, so the bounds are those of the small window.
    RECT main;
    GetWindowRect(window, &main);
    for (int day : {27, 31}) {  // a Monday, a Friday: the calendar opens on either side
        SCOPED_TRACE(day);
        // In late December month and day both have two digits, so the caption has a digit in each
        // place that is otherwise padded with a space.
        RunCalendar(2027, 12, day, {[&](HWND dialog) {
            RECT own;
            GetWindowRect(dialog, &own);
            EXPECT_GE(own.top, main.top);
            EXPECT_LE(own.bottom, main.bottom);
            EXPECT_GE(own.left, main.left);
            EXPECT_LE(own.right, main.right);
            EXPECT_TRUE(ShowsWholeCaption(dialog)) << WindowText(dialog);
        }});
    }
}

TEST_F(CalendarTest, EditorsSetTheYearAndMonthWithinTheirRanges)
{
    HWND spin = nullptr;
    RunCalendar(2002, 1, 31, {
        [&](HWND dialog) { Driver::Tap(dialog, GetDlgItem(dialog, IDC_CAL_MONTH)); },
        [&](HWND dialog) {
            HWND edit = GetDlgItem(dialog, IDC_CAL_MONTH_EDIT);
            spin = GetDlgItem(dialog, IDC_CAL_MONTH_SPIN);
            EXPECT_TRUE(IsWindowVisible(edit));
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDC_CAL_MONTH)));
            EXPECT_EQ(GetFocus(), edit);
            // The editor holds the plain number, without the padding space of the month display.
            EXPECT_EQ(WindowText(edit), L"1");
            int low = 0, high = 0;
            // The spinner writes both limits through the pointers passed to it, so the answer is
            // in low and high, not in the return value.
            SendMessageW(spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
            EXPECT_EQ(low, 1);
            EXPECT_EQ(high, 12);
            Driver::Key(VK_DOWN);  // the spinner stops at 1
        },
        [&](HWND dialog) {
            EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_CAL_MONTH_EDIT)), L"1");
            Driver::Key(VK_UP);
        },
        [&](HWND dialog) {
            EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_CAL_MONTH_EDIT)), L"2");
            // February 2002 has 28 days, so day 31 runs three days over and becomes 3 March. The
            // previous and next buttons differ: they clamp to the last day of the month.
            Press(dialog, IDC_CAL_APPLY_MONTH);  // 31 February carries into March
        },
        [&](HWND dialog) {
            EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_CAL_MONTH)), L" 3");
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDC_CAL_MONTH_EDIT)));
            // March 2002 begins on a Friday, so the 3rd is in cell 7. Reading the text of the
            // selected cell avoids working out that index.
            EXPECT_EQ(CellText(dialog, SelectedCell(dialog)), L" 3");
            Driver::Tap(dialog, GetDlgItem(dialog, IDC_CAL_YEAR));
        },
        [&](HWND dialog) {
            HWND edit = GetDlgItem(dialog, IDC_CAL_YEAR_EDIT);
            int low = 0, high = 0;
            SendMessageW(GetDlgItem(dialog, IDC_CAL_YEAR_SPIN), UDM_GETRANGE32,
                         reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
            EXPECT_EQ(low, 1993);
            EXPECT_EQ(high, 32767);
            EXPECT_EQ(WindowText(edit), L"2002");
            SetWindowTextW(edit, L"1900");  // typed below the range: held to it
            Press(dialog, IDC_CAL_APPLY_YEAR);
        },
        [&](HWND dialog) {
            EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_CAL_YEAR)), L"1993");
            Driver::Tap(dialog, GetDlgItem(dialog, IDC_CAL_YEAR));
        },
        [&](HWND dialog) {
            SetWindowTextW(GetDlgItem(dialog, IDC_CAL_YEAR_EDIT), L"32767");
            Driver::Key(VK_UP);  // the spinner stops at 32767
        },
        [&](HWND dialog) {
            EXPECT_EQ(WindowText(GetDlgItem(dialog, IDC_CAL_YEAR_EDIT)), L"32767");
            SetWindowTextW(GetDlgItem(dialog, IDC_CAL_YEAR_EDIT), L"2005");
            Press(dialog, IDOK);  // confirming applies the open editor
        },
    });
    // The year changes from 2002 to 1993 and then to 2005 leave month and day alone, so the date
    // is still the 3 March that the month editor produced.
    EXPECT_EQ(diary.currentDay, DayNumberOf(2005, 3, 3));
    EXPECT_EQ(Title(), L"3/3/05");
}

TEST_F(CalendarTest, TabFromTheOuterButtonsReturnsToTheSelectedDay)
{
    // Checks the wrap at both ends of the tab order: forward from the next button and backward
    // from the previous button.
    RunCalendar(2002, 4, 3, {
        [&](HWND dialog) {
            SetFocus(GetDlgItem(dialog, IDC_CAL_NEXT));
            Driver::Key(VK_TAB);
        },
        [&](HWND dialog) {
            EXPECT_EQ(GetFocus(), Cell(dialog, 3));
            SetFocus(GetDlgItem(dialog, IDC_CAL_PREVIOUS));
            Driver::Key(VK_TAB, {VK_SHIFT});
        },
        [&](HWND dialog) { EXPECT_EQ(GetFocus(), Cell(dialog, 3)); },
    });
}

TEST_F(CalendarTest, AltTapPreviewsTheDayBesideTheCalendar)
{
    ASSERT_TRUE(OpenDiary());
    WriteDay(2002, 4, 10, ToShiftJis(L"10:00 歯医者\r\n"));
    // Kept across steps so that a later one can tell whether this very window was destroyed, not
    // merely hidden.
    HWND preview = nullptr;
    // Finds the first visible top-level window of this thread that the dialog owns, or null if
    // there is none. The callback captures nothing, so that it converts to a plain function
    // pointer, and the pair passed as its parameter carries the owner in and the window found out.
    auto previewOf = [](HWND dialog) {
        std::pair<HWND, HWND> search(dialog, nullptr);
        EnumThreadWindows(GetCurrentThreadId(), [](HWND w, LPARAM param) -> BOOL {
            auto *pair = reinterpret_cast<std::pair<HWND, HWND> *>(param);
            if (GetWindow(w, GW_OWNER) == pair->first && IsWindowVisible(w)) {
                pair->second = w;
                // FALSE ends the enumeration at the first match.
                return FALSE;
            }
            return TRUE;
        }, reinterpret_cast<LPARAM>(&search));
        return search.second;
    };
    RunCalendar(2002, 4, 3, {
        [&](HWND dialog) {
            Driver::Hold({VK_MENU});
            TapCell(dialog, 10);
        },
        [&](HWND dialog) {
            preview = previewOf(dialog);
            EXPECT_EQ(SelectedCell(dialog), 10);
            ASSERT_TRUE(preview);
            // The file was written in Shift-JIS, so equal text here also shows that the preview
            // converted it.
            EXPECT_EQ(WindowText(preview), L"10:00 歯医者\r\n");
            EXPECT_TRUE(GetWindowLongPtrW(preview, GWL_STYLE) & ES_READONLY);
            RECT k, p, w;
            GetWindowRect(dialog, &k);
            GetWindowRect(preview, &p);
            GetWindowRect(window, &w);
            EXPECT_EQ(p.right - p.left, 150);
            EXPECT_EQ(p.bottom - p.top, 100);
            // The preview goes to the right of the calendar, 2 pixels off, if more than 155 pixels
            // are free there. Otherwise it goes to the left, where 155 less its width of 150
            // leaves a gap of 5.
            EXPECT_EQ(p.left, w.right - k.right > 155 ? k.right + 2 : k.left - 155);
            // Starting 30 below the calendar's top, its 100 pixels end at 130, so more than 135
            // must be left down to the window's bottom edge. If not, it is placed to end 5 pixels
            // above that edge.
            EXPECT_EQ(p.top, w.bottom - k.top > 135 ? k.top + 30 : w.bottom - 105);
            EXPECT_EQ(SelectedCell(dialog), 10);
            TapCell(dialog, 11);  // a plain tap closes it and selects
        },
        [&](HWND dialog) {
            EXPECT_FALSE(IsWindow(preview));
            EXPECT_FALSE(previewOf(dialog));
            Driver::Hold({VK_MENU});
            TapCell(dialog, 12);  // a day without a file has no preview
        },
        [&](HWND dialog) {
            EXPECT_FALSE(previewOf(dialog));
            EXPECT_EQ(SelectedCell(dialog), 12);
            TapCell(dialog, 12);  // the Alt+tap counted as the first tap
        },
        [&](HWND) { ADD_FAILURE() << "the tap did not confirm"; },
    });
    EXPECT_EQ(diary.currentDay, DayNumberOf(2002, 4, 12));
}

// With the keys themselves, Alt released after the tap: the system would take that release
// for the menu key, and arrows would then move in a menu instead of the calendar.
TEST_F(CalendarTest, AnAltTapLeavesTheArrowsToTheCalendar)
{
    ASSERT_TRUE(OpenDiary());
    WriteDay(2002, 4, 10, ToShiftJis(L"10:00 歯医者\r\n"));
    RunCalendar(2002, 4, 3, {
        [&](HWND dialog) {
            // The second argument tells release from press: Alt goes down here and comes up only
            // after the tap.
            RealKey(VK_MENU, false);
            RealTapCell(dialog, 10);
            RealKey(VK_MENU, true);
        },
        [&](HWND dialog) {
            EXPECT_EQ(SelectedCell(dialog), 10);
            EXPECT_EQ(GetFocus(), Cell(dialog, 10));
            RealKey(VK_RIGHT, false);
            RealKey(VK_RIGHT, true);
        },
        [&](HWND dialog) {
            EXPECT_EQ(SelectedCell(dialog), 11);
            GUITHREADINFO thread{};
            // GetGUIThreadInfo fails unless the size is set first.
            thread.cbSize = sizeof(thread);
            GetGUIThreadInfo(GetCurrentThreadId(), &thread);
            // Covers an ordinary menu, the system menu and a popup menu. The selection on cell 11
            // shows that the arrow arrived, and this shows that no menu was left open.
            EXPECT_FALSE(thread.flags & (GUI_INMENUMODE | GUI_SYSTEMMENUMODE | GUI_POPUPMENUMODE));
            Press(dialog, IDOK);
        },
    });
    EXPECT_EQ(diary.currentDay, DayNumberOf(2002, 4, 11));
}

TEST_F(CalendarTest, EveryWayOutSavesAndShowsTheWeekAgain)
{
    ASSERT_TRUE(OpenDiary());
    // The typed text differs in each pass. With the same text, the file from the pass before would
    // already match, and a way out that did not save would still pass.
    const struct {
        const char *name;
        const wchar_t *typed;
        std::function<void(HWND)> close;
    } waysOut[] = {
        {"cancel", L"打合せ", [](HWND dialog) { Press(dialog, IDCANCEL); }},
        {"escape", L"打合せの準備", [](HWND) { Driver::Key(VK_ESCAPE); }},
        {"close box", L"打合せの資料", [](HWND dialog) { PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    };
    for (const auto &way : waysOut) {
        SCOPED_TRACE(way.name);
        TypeInto(2, way.typed);
        RunCalendar(2002, 4, 3, {
            [&](HWND dialog) { Press(dialog, IDC_CAL_NEXT); },
            [&](HWND dialog) { TapCell(dialog, 20); },
            [&](HWND dialog) { way.close(dialog); },
            [&](HWND) { ADD_FAILURE() << "the calendar did not close"; },
        });
        EXPECT_EQ(FileContent(DayFile(2002, 4, 3, L".dat")), ToShiftJis(way.typed));
        EXPECT_EQ(diary.currentDay, DayNumberOf(2002, 4, 3));
        EXPECT_EQ(FocusedPane(), 2);
        EXPECT_EQ(GetFocus(), diary.focusedPane);
        // A cleared modify flag means the pane holds nothing unsaved, which goes with the file
        // content checked above.
        EXPECT_EQ(SendMessageW(panes[2].textEdit, EM_GETMODIFY, 0, 0), 0);
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(CalendarTest, TheOpeningAnimationEndsAtTheFullSize)
{
    ASSERT_TRUE(OpenDiary());
    // Takes the size from a run with the option left as it was, so the animated run is compared
    // with a measured size and not with fixed numbers.
    SIZE plain{};
    RunCalendar(2002, 4, 3, {[&](HWND dialog) {
        RECT r;
        GetWindowRect(dialog, &r);
        plain = {r.right - r.left, r.bottom - r.top};
    }});
    settings.calendarOptions = 1;
    RunCalendar(2002, 4, 3, {[&](HWND dialog) {
        RECT r;
        // The first step already has to see the full size, with the right day selected, so the
        // animation must be over before the steps begin.
        GetWindowRect(dialog, &r);
        EXPECT_EQ(r.right - r.left, plain.cx);
        EXPECT_EQ(r.bottom - r.top, plain.cy);
        EXPECT_EQ(SelectedCell(dialog), 3);
    }});
    settings.calendarOptions = 0;
}

TEST_F(CalendarTest, TheAcceleratorAndTheCommandBarButtonOpenIt)
{
    ASSERT_TRUE(OpenDiary());
    // The same step is used twice in each run: the first tap selects the day and the second
    // confirms it.
    auto pickThe5th = [](HWND dialog) { TapCell(dialog, 5); };
    Driver byKey({pickThe5th, pickThe5th});
    // The driver is used directly instead of through RunCalendar, because here the way the dialog
    // gets opened is what is tested.
    byKey.RunFrom([&] {
        Driver::Key('M', {VK_CONTROL});
        Pump();
    });
    // Tells a dialog that did not open apart from one that opened but set the wrong day.
    EXPECT_TRUE(byKey.sawDialog);
    EXPECT_EQ(diary.currentDay, DayNumberOf(2002, 4, 5));

    auto pickThe6th = [](HWND dialog) { TapCell(dialog, 6); };
    Driver byButton({pickThe6th, pickThe6th});
    byButton.RunFrom([&] {
        HWND buttons = GetDlgItem(diary.commandBar, kCommandBarButtons);
        // The click notification goes to the command bar, the parent of the buttons, and not to
        // the main window. The dialog opens only if the command gets from there to the diary.
        SendMessageW(diary.commandBar, WM_COMMAND, MAKEWPARAM(IDM_CALENDAR, BN_CLICKED),
                     reinterpret_cast<LPARAM>(buttons));
    });
    EXPECT_TRUE(byButton.sawDialog);
    EXPECT_EQ(diary.currentDay, DayNumberOf(2002, 4, 6));
}

} // namespace
