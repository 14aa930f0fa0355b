/*
 * Drives Alarm.exe from outside: starts runs, finds their windows and processes, answers their
 * messages and moves the device clock around them. Window searches go through one enumeration that
 * skips the test's own process, and the waiting variants poll it until a time limit. Clock helpers
 * turn local times into tick counts, so offsets and differences become plain subtraction. Cleaning
 * up stops the service and the processes before it clears the stored state they work on.
 */
#include "process_support.h"

#include "device_clock.h"
#include "device_testing.h"
#include "program_testing.h"
#include "service_link.h"

#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <cwchar>

namespace {

constexpr wchar_t kAlarmFileName[] = L"Alarm.exe";
constexpr wchar_t kAlarmApplication[] = L"\\Windows\\Alarm.exe";

struct WindowSearch {
    const wchar_t *className;
    const wchar_t *title;
    std::vector<HWND> found;
};

// Returns TRUE for skipped windows too, because FALSE would end EnumWindows before later matches
// are seen.
BOOL CALLBACK CollectWindow(HWND window, LPARAM param)
{
    auto *search = reinterpret_cast<WindowSearch *>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == GetCurrentProcessId() || !IsWindowVisible(window))
        return TRUE;
    wchar_t className[64];
    GetClassNameW(window, className, ARRAYSIZE(className));
    if (lstrcmpW(className, search->className) == 0 && WindowText(window) == search->title)
        search->found.push_back(window);
    return TRUE;
}

} // namespace

MinuteStamp Stamp(const SYSTEMTIME &time)
{
    // Each field gets its own decimal digits, so stamps compare in time order: 2030-01-07 10:05
    // gives 203001071005. The ULL factors keep the sum in 64 bits, as it doesn't fit in 32.
    return time.wYear * 100000000ULL + time.wMonth * 1000000ULL + time.wDay * 10000ULL +
           time.wHour * 100ULL + time.wMinute;
}

std::wstring RequestTime(const SYSTEMTIME &time)
{
    wchar_t text[16];
    swprintf(text, std::size(text), L"%04u%02u%02u%02u%02u", time.wYear, time.wMonth, time.wDay,
             time.wHour, time.wMinute);
    return text;
}


std::vector<DWORD> AlarmProcessIds()
{
    std::vector<DWORD> ids;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return ids;
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless dwSize is set beforehand.
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        if (lstrcmpiW(entry.szExeFile, kAlarmFileName) == 0)
            ids.push_back(entry.th32ProcessID);
    }
    CloseHandle(snapshot);
    return ids;
}

void EndAlarmProcesses()
{
    for (DWORD id : AlarmProcessIds()) {
        HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
        if (!process)
            continue;
        // Termination is asynchronous, so the wait gives the process up to five seconds to be
        // really gone. A process that can't be opened, for instance because it has just ended, is
        // skipped.
        TerminateProcess(process, 1);
        WaitForSingleObject(process, 5000);
        CloseHandle(process);
    }
}

std::vector<HWND> WindowsOfOthers(const wchar_t *className, const wchar_t *title)
{
    WindowSearch search{className, title, {}};
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForWindowOfOthers(const wchar_t *className, const wchar_t *title, DWORD timeLimitMs)
{
    HWND found = nullptr;
    WaitUntil(
        [&] {
            std::vector<HWND> windows = WindowsOfOthers(className, title);
            found = windows.empty() ? nullptr : windows.front();
            return found != nullptr;
        },
        timeLimitMs);
    return found;
}

std::wstring AlarmWindowTexts()
{
    std::wstring texts;
    for (HWND window : WindowsOfOthers(kDialogClass, kAlarmCaption))
        texts += L"[" + DialogStaticTexts(window) + L"]";
    return texts;
}

std::string Narrow(const std::wstring &text)
{
    // The length -1 makes the count include the terminator, hence one byte less for the string
    // itself.
    int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(length > 0 ? length - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

void RunAlarm(const std::wstring &commandLine)
{
    PROCESS_INFORMATION run{};
    // A failed ASSERT leaves only this function; a test that must not go on has to check
    // HasFatalFailure itself.
    ASSERT_TRUE(StartDeviceProgram(kAlarmExe, commandLine, &run));
    DWORD exitCode = 1;
    bool ended = WaitForProcessEnd(run.hProcess, kLimitMs, &exitCode);
    if (!ended) {
        ADD_FAILURE() << "Alarm " << Narrow(commandLine) << " did not end: "
                      << Narrow(AlarmWindowTexts());
        TerminateProcess(run.hProcess, 1);
        WaitForSingleObject(run.hProcess, 5000);
    }
    CloseHandle(run.hThread);
    CloseHandle(run.hProcess);
    EXPECT_EQ(exitCode, 0u) << Narrow(commandLine);
}

void ExpectRunsEnded(std::vector<PROCESS_INFORMATION> &runs)
{
    for (PROCESS_INFORMATION &run : runs) {
        DWORD exitCode = 1;
        EXPECT_TRUE(WaitForProcessEnd(run.hProcess, kLimitMs, &exitCode));
        EXPECT_EQ(exitCode, 0u);
        CloseHandle(run.hThread);
        CloseHandle(run.hProcess);
    }
}

std::optional<MinuteStamp> RegisteredAlarmStart()
{
    for (const TimedStart &start : ReadTimedStarts()) {
        if (lstrcmpiW(start.application.c_str(), kAlarmApplication) == 0)
            return start.due;
    }
    return std::nullopt;
}

std::wstring RunAlarmToItsMessage(const std::wstring &commandLine, DWORD timeLimitMs)
{
    PROCESS_INFORMATION run{};
    // ASSERT_TRUE needs a void function, so the failure is added by hand. Empty text also comes
    // back when no message box appears in time.
    if (!StartDeviceProgram(kAlarmExe, commandLine, &run)) {
        ADD_FAILURE() << "Alarm did not start";
        return L"";
    }
    std::wstring text;
    HWND box = WaitForProcessWindow(run.dwProcessId, kDialogClass, kAlarmCaption, timeLimitMs);
    if (box) {
        text = DialogStaticTexts(box);
        PressDialogButton(box, IDOK);
    }
    DWORD exitCode = 1;
    EXPECT_TRUE(WaitForProcessEnd(run.hProcess, kLimitMs, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    CloseHandle(run.hThread);
    CloseHandle(run.hProcess);
    return text;
}

namespace {

constexpr LONGLONG kTicksPerSecond = 10000000;

LONGLONG LocalTicks(const SYSTEMTIME &time)
{
    // No time zone is applied: the result counts 100-nanosecond units of local time, meant for
    // comparison with other results of this function.
    FILETIME ticks{};
    SystemTimeToFileTime(&time, &ticks);
    return (static_cast<LONGLONG>(ticks.dwHighDateTime) << 32) | ticks.dwLowDateTime;
}

} // namespace

void SetDeviceNowAround(const SYSTEMTIME &time, int seconds)
{
    SYSTEMTIME real;
    GetLocalTime(&real);
    // The offset is measured from the real clock, so repeated calls don't add up. With the real
    // time 09:00:00, a time of 10:05 and -3 seconds, the target is 10:04:57 and the offset 3897
    // seconds.
    LONGLONG target = LocalTicks(time) + seconds * kTicksPerSecond;
    SetEnvironmentClockOffset(static_cast<LONG>((target - LocalTicks(real)) / kTicksPerSecond));
}

LONGLONG SecondsSince(const SYSTEMTIME &time)
{
    SYSTEMTIME now;
    GetDeviceLocalTime(&now);
    // Division drops the fraction towards zero, so 0 covers anything less than a second before or
    // after the time.
    return (LocalTicks(now) - LocalTicks(time)) / kTicksPerSecond;
}

SYSTEMTIME MinuteFromNow(int minutes)
{
    SYSTEMTIME now;
    GetDeviceLocalTime(&now);
    now.wSecond = 0;
    now.wMilliseconds = 0;
    // Adding ticks carries over hours, days and months: 23:59:40 plus 2 minutes gives 00:01:00 on
    // the next day.
    LONGLONG ticks = LocalTicks(now) + minutes * 60 * kTicksPerSecond;
    FILETIME time{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME local{};
    FileTimeToSystemTime(&time, &local);
    return local;
}

void CleanAlarmEnvironment()
{
    // The service first, so that it starts no further Alarm while they are ended.
    EXPECT_TRUE(StopNotifyService(15000));
    EndAlarmProcesses();
    SetEnvironmentClockOffset(0);
    // Cleared only after the processes have ended, so that a run still going can't write its
    // entries back.
    DeleteRegistryTree(HKEY_CURRENT_USER, kNotificationStoreKey);
    ResetAlarmProfile();
}
