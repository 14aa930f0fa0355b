#pragma once
#include <windows.h>
#include "calendar.h"
#include "messages.h"

// How ShowWeek treats the week being left.
enum WeekRefreshMode {
    kRefreshNormal = 1,     // save texts and day colours; keep the memo pane focused
    kRefreshNoSave = 2,     // first week at start-up, and after bulk entry
    kRefreshSaveTexts = 3,  // after the calendar and the month view: saves as kRefreshNormal
};

// Moves to the week of the command (year, month, week steps, today, or IDM_REFRESH_WEEK to keep
// the current day) and shows it. A failed save, or a No to leaving text typed into a pane whose
// file could not be read, leaves the week shown as it was (with 0 for the No).
StatusCode ShowWeek(int command, int mode);

// Saves the texts and the day colours of the week shown: 0, or the first failure.
StatusCode SaveShownWeek();

// Asks, for each pane whose file could not be read and that was typed into, whether to go on
// without saving it. False at the first No.
bool MayLeaveWeek(HWND owner);

// The date menu's commands and the first week after start-up; reports a failure.
void NavigateWeek(int command);

// The day number of the device's local date.
DayNumber LocalDayNumber();

// Runs the weekly memo carry-over into today's week. When it fails, the 30-second check tries
// again and the user is told the first time only. True when it was done (or was not due).
bool CarryOverToday(bool *memoChanged = nullptr);

// The 30-second check: moves today's border when the date has changed, and runs the carry-over
// of the new day once the memo shown could be saved.
void CheckDayChange();
