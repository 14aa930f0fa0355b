#pragma once
#include <windows.h>
#include <string>

// Milliseconds per step, each with the drawing it causes (medians).
struct MonthStepFigures {
    double weekChange;     // the diary's next or previous week
    double calendarStep;   // the calendar's previous or next month
    double monthViewStep;  // the month view's previous or next month
    double monthViewFloor; // the same step of the month view's floor program
};

// Times the steps in the running diary, whose main window shows its first week, and those of
// the floor program beside this one over the same day files, the month view's in turns with
// its floor's, and prints their row of the figures table; a figure that could not be taken is
// negative.
MonthStepFigures MeasureMonthSteps(DWORD diaryProcess, HWND diaryWindow, const std::wstring &dayFolder);
