#pragma once

// Dialog 124 "詳細設定": the carry-over option.
#define IDD_CARRY_OVER 124
#define IDC_CARRY_OVER_BOX 402

#ifndef RC_INVOKED
#include <windows.h>

// Ticks the box from the carryOver setting; OK stores the box in the setting (in memory only),
// Cancel and closing leave it as it was.
INT_PTR CALLBACK CarryOverDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs dialog 124 modally over the owner; returns IDOK or 0.
INT_PTR RunCarryOverDialog(HINSTANCE instance, HWND owner);
#endif
