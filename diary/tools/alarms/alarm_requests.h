#pragma once
#include <windows.h>
#include <cstddef>
#include "alarm_request_line.h"

// Starts the alarm program \Windows\Alarm.exe with the request line (an empty line shows its
// alarm list) and does not wait for it; when it cannot be started, says so over the owner.
void StartAlarm(HWND owner, const wchar_t *request);

// The request of a timed alarm from the edit control's selection, for the current day. False
// when nothing is selected (silently) or the selection is not a time that can be set (after
// telling the user, over the edit control's parent). The line holds kRequestCapacity characters.
bool BuildTimedAlarm(HWND edit, wchar_t *line);

// The request of the interval alarm chosen in the settings record.
bool BuildIntervalAlarm(wchar_t *line);
