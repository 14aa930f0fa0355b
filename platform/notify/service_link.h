#pragma once
#include <windows.h>

// How clients and the notification service find each other: the running service owns a named
// mutex and waits on two named events, one to look at the store again and one to end.

inline constexpr wchar_t kNotifyServicePath[] = L"\\Windows\\NotifyService.exe";
inline constexpr wchar_t kNotifyServiceRunningName[] = L"VemoNotifyServiceRunning";
inline constexpr wchar_t kNotifyServiceWakeName[] = L"VemoNotifyServiceWake";
inline constexpr wchar_t kNotifyServiceStopName[] = L"VemoNotifyServiceStop";
// The command line (after the path) that stops a running service.
inline constexpr wchar_t kNotifyServiceStopCommand[] = L"/stop";

bool NotifyServiceRunning();
// Tells the running service that the store changed; false when none runs.
bool WakeNotifyService();
// Starts \Windows\NotifyService.exe and waits until it runs; false when it did not come up.
bool StartNotifyService();
// For the programs of the suite at their start: starts the service when none runs, without
// waiting for it; false when it could not be started.
bool StartNotifyServiceUnlessRunning();
// Wakes the service, or starts it when none runs, and waits until it has looked at the store
// since the change was noted (NoteStoreChange); false when no service took it in time.
bool NotifyServiceTakes(DWORD change);
// Asks the running service to end and waits until it has; true also when none was running.
bool StopNotifyService(DWORD timeLimitMs);
