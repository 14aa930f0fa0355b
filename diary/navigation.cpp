/*
 * Moves the week view between weeks and keeps it in step with the device's date. A command passes
 * from NavigateWeek to ShowWeek, which saves the week shown, works out the new day, fills the
 * labels and loads the texts; CheckDayChange handles a new day without moving the view. They share
 * the diary state, where a weekStart of 0 means that no week is shown yet and currentDay -
 * weekStart is the pane, 7 being the memo.
 */
#include "navigation.h"
#include "date_steps.h"
#include "diary_state.h"
#include "panes.h"
#include "resource.h"
#include "settings.h"
#include "tools.h"
#include "week_settings.h"
#include "week_texts.h"

#include "device_clock.h"

#include <cstdint>

DayNumber LocalDayNumber()
{
    SYSTEMTIME now;
    GetDeviceLocalTime(&now);
    // The weekday and week of the month can stay 0, as DayNumberFromDate does not read them.
    return DayNumberFromDate(DiaryDate{now.wYear, now.wMonth, now.wDay, 0, 0});
}

namespace {

DayNumber DayOfCommand(int command, DayNumber day)
{
    switch (command) {
    case IDM_NEXT_YEAR:
        return NextYear(day);
    case IDM_PREVIOUS_YEAR:
        return PreviousYear(day);
    case IDM_NEXT_MONTH:
        return NextMonth(day);
    case IDM_PREVIOUS_MONTH:
        return PreviousMonth(day);
    case IDM_NEXT_WEEK:
        // Compared before adding, because day + 7 could overflow; near the top the result stays at
        // INT32_MAX, and near the bottom the previous week stops at 0.
        return day >= INT32_MAX - 7 ? INT32_MAX : day + 7;
    case IDM_PREVIOUS_WEEK:
        return day - 7 < 0 ? 0 : day - 7;
    case IDM_TODAY: {
        DayNumber now = LocalDayNumber();
        // The carry-over runs only when the date has moved on since diary.today was set. ShowWeek
        // calls this after its saves and before its load, so a memo changed here is read afresh.
        if (now != diary.today) {
            diary.today = now;
            if (settings.carryOver == 1)
                RunCarryOver();
        }
        return diary.today;
    }
    default:
        return day;
    }
}

// Restores the cursor it replaced when it goes out of scope.
class WaitCursor {
public:
    WaitCursor() : previous(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}
    ~WaitCursor() { SetCursor(previous); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    HCURSOR previous;
};

// The memo pane's unsaved text is written before its file changes under it.
bool SaveMemoPaneFirst()
{
    return SaveChangedPane(diary.weekStart, kMemoPane) == kStatusOk;
}

} // namespace

// kRefreshNormal saves texts and day colours, kRefreshNoSave neither, any other mode the texts
// alone. A failed save returns before the view is touched, so the unsaved text stays on screen.
StatusCode ShowWeek(int command, int mode)
{
    WaitCursor cursor;
    if (mode != kRefreshNoSave) {
        StatusCode status = SaveWeek(diary.weekStart);
        if (status != kStatusOk)
            return status;
    }
    if (mode == kRefreshNormal) {
        StatusCode status = SaveDayColors(diary.weekStart);
        if (status != kStatusOk)
            return status;
    }
    // Decided after the saves, so that a refused move leaves currentDay naming the memo pane.
    bool memo = false;
    // The memo pane's day is the Monday after its week, so it is stepped back to Sunday to reckon
    // from the week shown. With weekStart 4 the memo is day 11: it becomes 10, and the next week
    // gives 17.
    if (diary.weekStart != 0 && mode != kRefreshSaveTexts &&
        diary.currentDay - diary.weekStart == 7) {
        diary.currentDay -= 1;
        memo = true;
    }

    ShowPaneFields(false);
    diary.currentDay = DayOfCommand(command, diary.currentDay);
    UnmarkPane(diary.focusedPane);
    if (!FillWeekLabels(diary.currentDay, memo))
        return kStatusLabelsFailed;
    if (memo) {
        // Goes on to the Sunday of the new week and one day past it, the memo's day again. Sunday
        // 17 becomes 18; a step that lands on Wednesday 13 gives 13 - 3 + 7 + 1 = 18 as well.
        int weekday = DateFromDayNumber(diary.currentDay).weekday;
        diary.currentDay = (weekday != 0 ? diary.currentDay - weekday + 7 : diary.currentDay) + 1;
    }
    UpdateTitle(diary.currentDay, diary.weekStart);
    StatusCode status = LoadWeekTexts(diary.weekStart);
    ShowPaneFields(true);
    return status;
}

void NavigateWeek(int command)
{
    int mode = kRefreshNormal;
    // Before the first week there is nothing to save, and the lock has to be passed before
    // anything is shown.
    if (diary.weekStart == 0) {
        if (!CheckLockAtStart(diary.mainWindow))
            return;
        mode = kRefreshNoSave;
    }
    StatusCode status = ShowWeek(command, mode);
    if (status != kStatusOk)
        ReportStatus(diary.mainWindow, status);
}

void CheckDayChange()
{
    // While another window is active diary.today keeps its old value, so a later call still
    // notices the change.
    if (!diary.mainWindow || GetActiveWindow() != diary.mainWindow)
        return;
    DayNumber now = LocalDayNumber();
    if (now == diary.today)
        return;
    diary.today = now;
    bool carryOver = settings.carryOver == 1;
    bool todayShown = diary.weekStart != 0 && now >= diary.weekStart && now < diary.weekStart + 7;
    // The carry-over may change the memo shown: it is read again, unless its unsaved text could
    // not be written first.
    bool reloadMemo = carryOver && todayShown && SaveMemoPaneFirst();
    if (carryOver)
        RunCarryOver();
    // All seven borders are set anew, so yesterday's goes away even when today lies outside the
    // week shown.
    for (int i = 0; i < kMemoPane; ++i)
        SetDayLabelBorder(i, diary.weekStart + i == diary.today);
    if (reloadMemo)
        ReloadMemoPane(diary.weekStart);
}
