#pragma once
#include <windows.h>

// Milliseconds per step, each with the drawing it causes (medians).
struct MonthStepFigures {
    double weekChange;     // the diary's next or previous week
    double calendarStep;   // the calendar's previous or next month
    double monthViewStep;  // the month view's previous or next month
    double monthViewFloor; // the same step of the month view's floor program
};

// Times the steps in the running diary, whose main window shows its first week, and the floor
// program beside this one; a figure that could not be taken is negative.
MonthStepFigures MeasureMonthSteps(DWORD diaryProcess, HWND diaryWindow);
