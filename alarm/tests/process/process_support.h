#pragma once
#include "notification_store.h"
#include "service_link.h"
#include "service_that_does_not_answer.h"

#include <windows.h>
#include <optional>
#include <string>
#include <vector>

// Helpers for tests that run the installed Alarm.exe in the test device environment.

inline constexpr wchar_t kAlarmExe[] = L"C:\\windows\\Alarm.exe";
inline constexpr wchar_t kAlarmCaption[] = L"Alarm";
inline constexpr wchar_t kDialogClass[] = L"#32770";
inline constexpr wchar_t kIndicatorClass[] = L"VemoNotificationLight";
inline constexpr DWORD kLimitMs = 30000;

// The minute stamp of a local time, as the notification store keeps it.
MinuteStamp Stamp(const SYSTEMTIME &time);
// The digits of an f request for a local time: yyyymmddhhmm.
std::wstring RequestTime(const SYSTEMTIME &time);
// The start registered for \Windows\Alarm.exe, if any.
std::optional<MinuteStamp> RegisteredAlarmStart();

template <typename Condition> bool WaitUntil(Condition condition, DWORD timeLimitMs)
{
    DWORD begin = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - begin > timeLimitMs)
            return false;
        Sleep(50);
    }
    return true;
}

std::vector<DWORD> AlarmProcessIds();
void EndAlarmProcesses();
// Visible top-level windows of other processes with this class and title.
std::vector<HWND> WindowsOfOthers(const wchar_t *className, const wchar_t *title);
// For programs whose process id the test never sees: they are started by the service.
HWND WaitForWindowOfOthers(const wchar_t *className, const wchar_t *title, DWORD timeLimitMs);
// What the program's dialogs and message boxes say, to tell why a run did not end.
std::wstring AlarmWindowTexts();
std::string Narrow(const std::wstring &text);

// Waits for each started run to end with exit code 0, and closes its handles.
void ExpectRunsEnded(std::vector<PROCESS_INFORMATION> &runs);

// Runs Alarm.exe with a command line to its end; a run held up by a message is ended and fails.
void RunAlarm(const std::wstring &commandLine);

// No service, no Alarm process, no registration, no alarm and the real clock.
void CleanAlarmEnvironment();

// A run of Alarm.exe with a command line that shows a message: waits for the message, gives
// its text and answers it, then waits for the run to end.
std::wstring RunAlarmToItsMessage(const std::wstring &commandLine, DWORD timeLimitMs = kLimitMs);

// Moves the environment clock so that the device's local time is now `seconds` after `time`.
void SetDeviceNowAround(const SYSTEMTIME &time, int seconds);
// Seconds of the device's clock since the time.
LONGLONG SecondsSince(const SYSTEMTIME &time);
// The start of the minute `minutes` after the device's current one.
SYSTEMTIME MinuteFromNow(int minutes);
