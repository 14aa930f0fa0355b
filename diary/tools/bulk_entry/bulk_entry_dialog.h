#pragma once

// Dialog 102: bulk schedule entry.
#define IDD_BULK_ENTRY 102
#define IDC_BULK_WEEKLY 1000
#define IDC_BULK_MONTHLY 1001
#define IDC_BULK_DAYS 1002
#define IDC_BULK_WEEKDAY 1004
#define IDC_BULK_DAY_OF_MONTH 1005
#define IDC_BULK_RUN_LENGTH 1006
#define IDC_BULK_RUN_START 1007
#define IDC_BULK_TEXT 1008
#define IDC_BULK_WORK 1011
#define IDC_BULK_APPLY 1012
#define IDC_BULK_REMOVE 1013
#define IDC_BULK_GENERATE 1014
#define IDC_BULK_CLEAR 1015
#define IDC_BULK_LOAD 1016

#ifndef RC_INVOKED
#include <windows.h>

// Builds work lines (generated, loaded from a text file or typed) from the current day to the
// end of its year, and applies them to the day files or removes them again. The kind chosen for
// generating is kept in the settings record (in memory).
INT_PTR CALLBACK BulkEntryDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs dialog 102 modally over the owner.
INT_PTR RunBulkEntryDialog(HINSTANCE instance, HWND owner);
#endif
