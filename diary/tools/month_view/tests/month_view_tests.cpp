/*
 * Drives the real month view through taps and keys, then checks its child windows, the day it
 * hands back and the week view left behind. A test writes day files if it needs them and passes
 * RunMonthView a list of steps. Each step receives the view's window, and input given in one step
 * is checked in the next. Child windows are found purely by their position among their siblings,
 * so the tests depend on the order in which the view makes them. A final step that only reports a
 * failure is there to catch a view that should have closed already.
 */
#include "month_view.h"
#include "real_input.h"
#include "tool_dialog_driver.h"
#include "window_picture.h"

#include <vector>

namespace {

using Driver = ToolDialogDriver;

// The view's children in the order it makes them: 7 headers, then a label and a box for each
// of the 42 cells, the title and the buttons BACK, NEXT, OK and CANCEL.
struct MonthChildren {
    // Collects handles once. They stay good while the view is open, because a month step reuses
    // the same children, but a new run needs a new object.
    explicit MonthChildren(HWND view)
    {
        for (HWND child = GetWindow(view, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            all.push_back(child);
    }
    HWND Header(int i) const { return all.at(i); }
    // Labels and boxes alternate after the 7 headers: cell 0 is at 7 and 8, cell 41 at 89 and 90,
    // which puts the title at 91 and the buttons at 92 to 95. at() throws instead of reading past
    // the end if children are missing.
    HWND Label(int cell) const { return all.at(7 + 2 * cell); }
    HWND Box(int cell) const { return all.at(8 + 2 * cell); }
    HWND Title() const { return all.at(91); }
    HWND Button(int b) const { return all.at(92 + b); }
    std::vector<HWND> all;
};

// Must keep the order in which the view makes its buttons, since Button() adds these values to 92.
enum { kBack, kNext, kOk, kCancel };

// The mark swaps the plain border for a sunken edge. Both halves are tested, so a box that has the
// edge but kept its border does not count as marked.
bool IsMarked(HWND box)
{
    return (GetWindowLongPtrW(box, GWL_EXSTYLE) & WS_EX_CLIENTEDGE) != 0 &&
           (GetWindowLongPtrW(box, GWL_STYLE) & WS_BORDER) == 0;
}

class MonthViewTest : public ToolDialogTest {
protected:
    void RunMonthView(int year, int month, int day, std::vector<Driver::Step> steps)
    {
        RunTool(IDM_MONTH_VIEW, year, month, day, std::move(steps));
    }

    // The cell whose box has the focus and the mark; -1 when that is not one box.
    static int SelectedCell(HWND view)
    {
        // All 42 boxes are looked at, hidden ones too, so a mark left behind on a second box gives
        // -1 and not the first match. A marked box without the focus also gives -1.
        MonthChildren children(view);
        int found = -1;
        for (int i = 0; i < 42; ++i) {
            if (IsMarked(children.Box(i))) {
                if (found >= 0)
                    return -1;
                found = i;
            }
        }
        return found >= 0 && GetFocus() == children.Box(found) ? found : -1;
    }

    static std::wstring TitleOf(HWND view) { return WindowText(MonthChildren(view).Title()); }
    static void Button(HWND view, int b) { Driver::Tap(view, MonthChildren(view).Button(b), false); }
    static void TapBox(HWND view, int cell) { Driver::Tap(view, MonthChildren(view).Box(cell), false); }
    static void CtrlKey(WORD key) { Driver::Key(key, {VK_CONTROL}); }
};

TEST_F(MonthViewTest, ShowsTheMonthsEntriesInItsGrid)
{
    SetClock(2002, 4, 3, 9, 0);
    ASSERT_TRUE(WriteFileBytes(DayFile(2002, 4, 1, L".dat"), ToShiftJis(L"月初めの会議\r\n")));
    ASSERT_TRUE(WriteFileBytes(DayFile(2002, 4, 30, L".dat"), ToShiftJis(L"月末\r\n")));
    // The 1st of May would fall in cell 31, right after April's last day. Its entry must not bring
    // that cell into view.
    ASSERT_TRUE(WriteFileBytes(DayFile(2002, 5, 1, L".dat"), ToShiftJis(L"来月\r\n")));
    RunMonthView(2002, 4, 3, {[&](HWND view) {
        MonthChildren children(view);
        // 7 headers + 2 * 42 labels and boxes + 1 title + 4 buttons = 96.
        ASSERT_EQ(children.all.size(), 96u);
        EXPECT_EQ(TitleOf(view), L"2002年 4月のスケジュール");
        const wchar_t *headers[] = {L"日", L"月", L"火", L"水", L"木", L"金", L"土"};
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(WindowText(children.Header(i)), headers[i]);
        EXPECT_EQ(WindowText(children.Button(kBack)), L"BACK");
        EXPECT_EQ(WindowText(children.Button(kCancel)), L"CANCEL");
        // April 2002 begins on a Monday: cell i shows day i.
        EXPECT_FALSE(IsWindowVisible(children.Box(0)));
        EXPECT_EQ(WindowText(children.Label(0)), L"");
        EXPECT_EQ(WindowText(children.Label(1)), L" 1");
        EXPECT_EQ(WindowText(children.Box(1)), L"月初めの会議\r\n");
        EXPECT_EQ(WindowText(children.Box(30)), L"月末\r\n");
        EXPECT_EQ(WindowText(children.Box(2)), L"");
        EXPECT_TRUE(IsWindowVisible(children.Box(30)));
        EXPECT_FALSE(IsWindowVisible(children.Box(31)));
        EXPECT_TRUE(GetWindowLongPtrW(children.Box(3), GWL_STYLE) & ES_READONLY);
        EXPECT_EQ(SelectedCell(view), 3);

        // The view covers the main window's client area; its cells follow from that size.
        RECT client, frame, main;
        GetClientRect(view, &client);
        GetWindowRect(view, &frame);
        GetClientRect(window, &main);
        EXPECT_EQ(frame.right - frame.left, main.right);
        EXPECT_EQ(frame.bottom - frame.top, main.bottom);
        // The same arithmetic as in the view: seven label columns of 13 take 91 of the width.
        // Down, a 29 high header band and five gaps of 1 between six rows take 34. The division
        // rounds down, so the grid never exceeds the window.
        int cellW = (client.right - 91) / 7;
        int cellH = (frame.bottom - frame.top - 34) / 6;
        // Cell 9 is 9 / 7 = row 1 and 9 % 7 = column 2, so its position depends on both the column
        // pitch and the row pitch.
        RECT box = Driver::ClientRectOf(view, children.Box(9));  // row 1, column 2
        EXPECT_EQ(box.left, 2 * (cellW + 13) + 13);
        EXPECT_EQ(box.top, 29 + cellH + 1);
        EXPECT_EQ(box.right - box.left, cellW);
        EXPECT_EQ(box.bottom - box.top, cellH);
        RECT header = Driver::ClientRectOf(view, children.Header(6));
        EXPECT_EQ(header.left, cellW / 2 + 6 * (cellW + 13));
        EXPECT_EQ(header.top, 15);
        RECT ok = Driver::ClientRectOf(view, children.Button(kOk));
        EXPECT_EQ(ok.left, main.right - 140);
        EXPECT_EQ(ok.right - ok.left, 50);
    }});
}

// A step puts the new month over the old one without emptying it first: a day without an
// entry, or with an empty file, shows an empty box whatever the box held before.
TEST_F(MonthViewTest, AStepLeavesNothingOfTheMonthBefore)
{
    // Every April day gets a text, so each box that May reuses starts out filled and a missed
    // clearing shows up.
    for (int day = 1; day <= 30; ++day)
        ASSERT_TRUE(WriteFileBytes(DayFile(2002, 4, day, L".dat"), ToShiftJis(L"4月の予定")));
    ASSERT_TRUE(WriteFileBytes(DayFile(2002, 5, 1, L".dat"), ToShiftJis(L"5月1日")));
    ASSERT_TRUE(WriteFileBytes(DayFile(2002, 5, 2, L".dat"), ""));
    RunMonthView(2002, 4, 3, {
        [&](HWND view) {
            EXPECT_EQ(WindowText(MonthChildren(view).Box(2)), L"4月の予定");
            Button(view, kNext);
        },
        [&](HWND view) {
            // May 2002 begins on a Wednesday: cell i shows day i - 2.
            MonthChildren children(view);
            EXPECT_EQ(TitleOf(view), L"2002年 5月のスケジュール");
            EXPECT_EQ(WindowText(children.Box(3)), L"5月1日");
            // Cell 4 held 4 April and now stands for 2 May, whose file exists but has no text.
            EXPECT_EQ(WindowText(children.Box(4)), L"");   // an empty file
            EXPECT_EQ(WindowText(children.Box(12)), L"");  // no file
            for (int i = 0; i < 42; ++i) {
                std::wstring label = WindowText(children.Label(i));
                // Numbers are padded to two places: cell 11 shows " 9", cell 12 shows "10". May's
                // 31 days fill cells 3 to 33, so cells 1 and 2 must lose their April numbers and
                // cells 31 to 33 must gain one.
                EXPECT_EQ(label, i >= 3 && i <= 33 ? std::to_wstring(i - 2).insert(0, i < 12 ? L" " : L"") : L"") << i;
                EXPECT_EQ(IsWindowVisible(children.Box(i)) != FALSE, i >= 3 && i <= 33) << i;
            }
        },
    });
}

// Across, inside the 3D edges of a button and the title's border; down, inside their outer line.
TEST_F(MonthViewTest, TheTitleAndTheButtonsShowTheirWholeTexts)
{
    // December has a two-digit month, so no place in the title is just a padding blank.
    RunMonthView(2002, 12, 3, {[&](HWND view) {
        MonthChildren children(view);
        struct Label {
            HWND window;
            int edge;
        } labels[] = {{children.Title(), 1},          {children.Button(kBack), 3},
                      {children.Button(kNext), 3},    {children.Button(kOk), 3},
                      {children.Button(kCancel), 3}};
        for (const Label &label : labels) {
            std::wstring text = WindowText(label.window);
            HDC dc = GetDC(label.window);
            // A DC from GetDC does not come with the control's font selected, so without this the
            // text would be measured in another font. The previous object goes back before the DC
            // is released.
            HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label.window, WM_GETFONT, 0, 0)));
            SIZE extent{};
            GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
            SelectObject(dc, previous);
            ReleaseDC(label.window, dc);
            RECT area;
            GetClientRect(label.window, &area);
            EXPECT_LE(extent.cx, area.right - 2 * label.edge) << text;
            EXPECT_LE(extent.cy, area.bottom - (label.edge > 1 ? 2 : 0)) << text;
        }
    }});
}

TEST_F(MonthViewTest, AMonthOf28DaysFromASundayFillsFourRows)
{
    // February 2009 starts in cell 0 and ends in cell 27, so the last two rows have to be hidden
    // completely.
    RunMonthView(2009, 2, 10, {[&](HWND view) {
        MonthChildren children(view);
        for (int i = 0; i < 42; ++i)
            EXPECT_EQ(IsWindowVisible(children.Box(i)) != FALSE, i < 28) << i;
        EXPECT_EQ(WindowText(children.Label(27)), L"28");
    }});
}

TEST_F(MonthViewTest, ASecondTapOnTheSelectedBoxConfirmsIt)
{
    RunMonthView(2002, 4, 3, {
        // Outside the month there is no box: the tap reaches the view, which ignores it.
        [&](HWND view) { Driver::Tap(view, MonthChildren(view).Box(0)); },
        [&](HWND view) {
            EXPECT_EQ(SelectedCell(view), 3);
            TapBox(view, 17);
        },
        [&](HWND view) {
            // On a tap the view itself moves only the mark and its day. The focus comes from the
            // edit control's own handling of the press, which the filter lets through, and
            // SelectedCell confirms that both ended on the same box.
            EXPECT_EQ(SelectedCell(view), 17);
            TapBox(view, 17);
        },
        [&](HWND) { ADD_FAILURE() << "the second tap did not close the view"; },
    });
    EXPECT_EQ(diary.currentDay, DayNumberOf(2002, 4, 17));
    EXPECT_EQ(Title(), L"4/17/02");
}

// A second tap within the double-click time comes as a double click, then its release.
TEST_F(MonthViewTest, AQuickSecondTapConfirmsToo)
{
    auto tapBox = [](HWND view, int cell) {
        HWND box = MonthChildren(view).Box(cell);
        RECT rect;
        GetClientRect(box, &rect);
        RealTap(box, POINT{rect.right / 2, rect.bottom / 2});
    };
    RunMonthView(2002, 4, 3, {
        [&](HWND view) {
            tapBox(view, 17);
            tapBox(view, 17);
        },
        [&](HWND) { ADD_FAILURE() << "the quick second tap did not close the view"; },
    });
    EXPECT_EQ(diary.currentDay, DayNumberOf(2002, 4, 17));
}

TEST_F(MonthViewTest, ConfirmingTheMondayAfterTheWeekShowsItsWeek)
{
    // Cell 8 is Monday 8 April, while the diary was open on the week of 1 April. Confirming must
    // therefore move the week start as well as the day, with the focus in the first pane.
    RunMonthView(2002, 4, 3, {
        [&](HWND view) { TapBox(view, 8); },
        [&](HWND view) { TapBox(view, 8); },
    });
    EXPECT_EQ(diary.weekStart, DayNumberOf(2002, 4, 8));
    EXPECT_EQ(FocusedPane(), 0);
    EXPECT_EQ(Title(), L"4/8/02");
}

TEST_F(MonthViewTest, CtrlArrowsMoveByDayAndWeekAcrossMonths)
{
    // The date and key to start with, then the title and date expected afterwards. The cases cover
    // both ways of leaving a month: onto a blank cell, as 30 April + 1 reaches cell 31, and off
    // the grid, as 3 April - 7 gives cell -4.
    struct Case {
        int year, month, day;
        WORD key;
        const wchar_t *title;
        int year2, month2, day2;
    } cases[] = {
        {2002, 4, 10, VK_RIGHT, L"2002年 4月のスケジュール", 2002, 4, 11},
        {2002, 4, 30, VK_RIGHT, L"2002年 5月のスケジュール", 2002, 5, 1},
        {2002, 4, 1, VK_LEFT, L"2002年 3月のスケジュール", 2002, 3, 31},
        {2002, 4, 27, VK_DOWN, L"2002年 5月のスケジュール", 2002, 5, 4},
        {2002, 4, 3, VK_UP, L"2002年 3月のスケジュール", 2002, 3, 27},
        {2002, 4, 10, VK_UP, L"2002年 4月のスケジュール", 2002, 4, 3},
        {1993, 1, 1, VK_LEFT, L"1993年 1月のスケジュール", 1993, 1, 1},  // no day before it
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " " << c.key);
        RunMonthView(c.year, c.month, c.day, {
            [&](HWND) { CtrlKey(c.key); },
            [&](HWND view) {
                EXPECT_EQ(TitleOf(view), c.title);
                int first = WeekdayOf(c.year2, c.month2, 1);
                // The expected cell is worked out from the new month's first weekday: March 2002
                // begins on a Friday, so the 27th is in cell 5 + 27 - 1 = 31.
                EXPECT_EQ(SelectedCell(view), first + c.day2 - 1);
                // Confirming shows that the day to be handed back moved together with the visible
                // selection.
                Button(view, kOk);
            },
        });
        EXPECT_EQ(diary.currentDay, DayNumberOf(c.year2, c.month2, c.day2));
    }
}

// After the selection moves, within the month or with it, the view looks as it does when it
// opens on the new day: the box the selection left keeps no part of the mark.
TEST_F(MonthViewTest, AMovedSelectionShowsWhatOpeningOnItsDayShows)
{
    // One entry in each of the three months, so a step between months also has to replace text in
    // the boxes.
    ASSERT_TRUE(WriteFileBytes(DayFile(2002, 4, 5, L".dat"), ToShiftJis(L"会議")));
    ASSERT_TRUE(WriteFileBytes(DayFile(2002, 3, 8, L".dat"), ToShiftJis(L"出張")));
    ASSERT_TRUE(WriteFileBytes(DayFile(2002, 5, 2, L".dat"), ToShiftJis(L"休み")));
    struct Case {
        const char *move;
        int day;
        Driver::Step step;
        int month2, day2;
    } cases[] = {
        {"Ctrl+Right", 10, [](HWND) { CtrlKey(VK_RIGHT); }, 4, 11},
        {"Ctrl+Left", 10, [](HWND) { CtrlKey(VK_LEFT); }, 4, 9},
        {"Ctrl+Up", 10, [](HWND) { CtrlKey(VK_UP); }, 4, 3},
        {"Ctrl+Down", 10, [](HWND) { CtrlKey(VK_DOWN); }, 4, 17},
        {"tap", 10, [](HWND view) { TapBox(view, 20); }, 4, 20},
        {"NEXT", 3, [](HWND view) { Button(view, kNext); }, 5, 3},
        {"BACK", 3, [](HWND view) { Button(view, kBack); }, 3, 3},
        {"Ctrl+Right into May", 30, [](HWND) { CtrlKey(VK_RIGHT); }, 5, 1},
        {"Ctrl+Left into March", 1, [](HWND) { CtrlKey(VK_LEFT); }, 3, 31},
        {"Ctrl+Down into May", 27, [](HWND) { CtrlKey(VK_DOWN); }, 5, 4},
        {"Ctrl+Up into March", 3, [](HWND) { CtrlKey(VK_UP); }, 3, 27},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.move);
        WindowPicture opened, moved;
        // The reference picture comes from a separate run opened directly on the target day; the
        // second run reaches that day by the move.
        RunMonthView(2002, c.month2, c.day2, {[&](HWND view) { opened = TakeWindowPicture(view); }});
        RunMonthView(2002, 4, c.day, {c.step, [&](HWND view) { moved = TakeWindowPicture(view); }});
        // Two empty pictures would compare equal, so an empty one must fail here first.
        ASSERT_FALSE(opened.pixels.empty());
        EXPECT_TRUE(moved == opened) << Differences(moved, opened);
    }
}

TEST_F(MonthViewTest, ArrowsWithoutCtrlStayInTheBox)
{
    RunMonthView(2002, 4, 10, {
        [&](HWND) { Driver::Key(VK_RIGHT); },
        [&](HWND view) {
            // Without Ctrl the filter leaves the key to the edit control, so the selected day
            // stays the 10th.
            EXPECT_EQ(SelectedCell(view), 10);
            Button(view, kCancel);
        },
    });
    EXPECT_EQ(diary.currentDay, DayNumberOf(2002, 4, 10));
}

TEST_F(MonthViewTest, TabCyclesFromTheLastDayThroughTheButtons)
{
    RunMonthView(2002, 4, 30, {
        [&](HWND) { Driver::Key(VK_TAB); },
        [&](HWND view) {
            MonthChildren children(view);
            EXPECT_EQ(GetFocus(), children.Button(kOk));
            // Leaving the grid takes the mark off, but the view still remembers the box. That is
            // how Tab from NEXT can return to the 30th below.
            EXPECT_FALSE(IsMarked(children.Box(30)));
            Driver::Key(VK_TAB);
        },
        [&](HWND view) {
            EXPECT_EQ(GetFocus(), MonthChildren(view).Button(kCancel));
            Driver::Key(VK_TAB);
        },
        [&](HWND view) {
            EXPECT_EQ(GetFocus(), MonthChildren(view).Button(kBack));
            Driver::Key(VK_TAB);
        },
        [&](HWND view) {
            EXPECT_EQ(GetFocus(), MonthChildren(view).Button(kNext));
            Driver::Key(VK_TAB);
        },
        [&](HWND view) {
            EXPECT_EQ(SelectedCell(view), 30);
            Driver::Key(VK_TAB, {VK_SHIFT});  // back one day
        },
        [&](HWND view) {
            EXPECT_EQ(SelectedCell(view), 29);
            Driver::Key(VK_TAB);  // and forward again
        },
        [&](HWND view) {
            EXPECT_EQ(SelectedCell(view), 30);
            Button(view, kOk);
        },
    });
    EXPECT_EQ(diary.currentDay, DayNumberOf(2002, 4, 30));
}

TEST_F(MonthViewTest, BackFromThe31stOfMaySelectsThe30thOfApril)
{
    RunMonthView(2002, 5, 31, {
        [&](HWND view) { Button(view, kBack); },
        [&](HWND view) {
            EXPECT_EQ(TitleOf(view), L"2002年 4月のスケジュール");
            // April has no 31st, so the day is cut to the 30th, which is in cell 30.
            EXPECT_EQ(SelectedCell(view), 30);
            Button(view, kNext);
        },
        [&](HWND view) {
            EXPECT_EQ(TitleOf(view), L"2002年 5月のスケジュール");
            // The shortened day is kept: going forward again gives 30 May in cell 32, not the
            // 31st.
            EXPECT_EQ(SelectedCell(view), 3 + 30 - 1);  // May 2002 begins on a Wednesday
            // With the focus on OK no box has it, yet the 30th is confirmed, because the view
            // takes the day from its remembered box.
            SetFocus(MonthChildren(view).Button(kOk));
            Driver::Key(VK_RETURN);
        },
        [&](HWND) { ADD_FAILURE() << "Enter on OK did not close the view"; },
    });
    EXPECT_EQ(diary.currentDay, DayNumberOf(2002, 5, 30));
}

TEST_F(MonthViewTest, CancelAndEscapeKeepTheDayButSaveTheWeek)
{
    ASSERT_TRUE(OpenDiary());
    const struct {
        const char *name;
        // The texts differ, so the second round cannot pass on the file saved by the first.
        const wchar_t *typed;
        std::function<void(HWND)> close;
    } waysOut[] = {
        {"cancel", L"打合せ", [](HWND view) { Button(view, kCancel); }},
        {"escape", L"打合せの準備", [](HWND) { Driver::Key(VK_ESCAPE); }},
    };
    for (const auto &way : waysOut) {
        SCOPED_TRACE(way.name);
        TypeInto(2, way.typed);
        RunMonthView(2002, 4, 3, {
            [&](HWND) { CtrlKey(VK_DOWN); },
            [&](HWND view) { way.close(view); },
            [&](HWND) { ADD_FAILURE() << "the view did not close"; },
        });
        EXPECT_EQ(FileContent(DayFile(2002, 4, 3, L".dat")), ToShiftJis(way.typed));
        EXPECT_EQ(diary.currentDay, DayNumberOf(2002, 4, 3));
        // Pane 2 is the Wednesday, 3 April, where the text was typed before the view opened.
        EXPECT_EQ(FocusedPane(), 2);
    }
    EXPECT_TRUE(boxes.Boxes().empty());
}

} // namespace
