#pragma once

// Dialog 123 "一定時間ｱﾗｰﾑ": the interval, the actions and the message of the interval alarm.
#define IDD_INTERVAL_ALARM 123
#define IDC_INTERVAL_SOUND 1000
#define IDC_INTERVAL_LIGHT 1001
#define IDC_INTERVAL_SHOW_MESSAGE 1002
#define IDC_INTERVAL_PERIOD 1004
#define IDC_INTERVAL_MESSAGE 1007

#ifndef RC_INVOKED
#include <windows.h>

// The message field takes at most this many characters.
constexpr int kIntervalMessageLimit = 37;

// Shows the interval-alarm settings of the settings record; OK stores the choices there (in
// memory only) and is refused while no action is ticked. Cancel and closing store nothing.
INT_PTR CALLBACK IntervalAlarmDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs dialog 123 modally over the owner; returns IDOK, IDCANCEL or 0 (closed).
INT_PTR RunIntervalAlarmDialog(HINSTANCE instance, HWND owner);
#endif
