#pragma once

// Dialog 120 "カレンダ": a month grid to pick the day the week view shows.
#define IDD_CALENDAR 120
#define IDC_CAL_YEAR_EDIT 300
#define IDC_CAL_YEAR_SPIN 301
#define IDC_CAL_YEAR 303
#define IDC_CAL_MONTH 304
#define IDC_CAL_MONTH_EDIT 305
#define IDC_CAL_MONTH_SPIN 306
#define IDC_CAL_APPLY_YEAR 1012
#define IDC_CAL_APPLY_MONTH 1013
#define IDC_CAL_PREVIOUS 1017
#define IDC_CAL_NEXT 1018
#define IDC_CAL_SUNDAY 200
#define IDC_CAL_SATURDAY 206
#define IDC_CAL_FIRST_CELL 1024  // 42 day cells, 1024-1065, Sunday first in each row

// Commands and messages of the dialog to itself.
#define CAL_CMD_BUILD 1019
#define CAL_MSG_FOCUS_CELL 1025
#define CAL_MSG_RIGHT 1026
#define CAL_MSG_LEFT 1027
#define CAL_MSG_UP 1028
#define CAL_MSG_DOWN 1029

#ifndef RC_INVOKED
#include <windows.h>

// Command 40008: the calendar over the disabled main window. Confirming a day makes it the
// current day; either way out the week is saved and shown again.
void OpenCalendar();

// The calendar's own filter ahead of the dialog manager: the year and month displays open
// their editors, arrow keys move the selection. True when the message was consumed.
bool CalendarPreFilter(HWND dialog, MSG *message);

INT_PTR CALLBACK CalendarDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
#endif
