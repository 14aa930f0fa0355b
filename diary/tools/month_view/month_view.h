#pragma once

// Dialog 101: a whole month of entries, read-only, over the week view. Its contents are made
// at run time to the main window's size.
#define IDD_MONTH_VIEW 101

// Messages of the view to itself.
#define MONTH_MSG_RIGHT 1031
#define MONTH_MSG_LEFT 1032
#define MONTH_MSG_UP 1033
#define MONTH_MSG_DOWN 1034
#define MONTH_MSG_NEXT_MONTH 1035
#define MONTH_MSG_PREV_MONTH 1036
#define MONTH_MSG_TAB 1037
#define MONTH_MSG_BACK_TAB 1038
#define MONTH_MSG_REFILL 1039
#define MONTH_MSG_REFILL_TOO 1040

#ifndef RC_INVOKED
#include <windows.h>

// Command 40056: the month view over the disabled main window. Confirming a day makes it the
// current day; either way out the week is saved and shown again.
void OpenMonthView();

// The view's own filter ahead of the dialog manager: its buttons, taps on the day boxes, Tab
// and Ctrl+arrow moves. True when the message was consumed.
bool MonthViewPreFilter(HWND view, MSG *message);

INT_PTR CALLBACK MonthViewProc(HWND view, UINT message, WPARAM wParam, LPARAM lParam);
#endif
