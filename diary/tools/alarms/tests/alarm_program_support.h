#pragma once
#include "device_testing.h"
#include "notification_store.h"
#include "service_link.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <tlhelp32.h>

#include <optional>
#include <string>
#include <vector>

// The real \Windows\Alarm.exe of the test device, seen through what it leaves: its registry
// profile and its windows.

inline constexpr wchar_t kAlarmExe[] = L"C:\\windows\\Alarm.exe";
inline constexpr wchar_t kAlarmProfileKey[] = L"software\\RADIRADA\\Alarm";

inline std::optional<DWORD> AlarmProfileNumber(const wchar_t *section, const wchar_t *entry)
{
    std::wstring key = std::wstring(kAlarmProfileKey) + L"\\" + section;
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), entry, RRF_RT_REG_DWORD, nullptr, &value,
                     &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

inline std::wstring AlarmProfileText(const wchar_t *section, const wchar_t *entry)
{
    std::wstring key = std::wstring(kAlarmProfileKey) + L"\\" + section;
    wchar_t value[512] = L"";
    DWORD size = sizeof(value);
    if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), entry, RRF_RT_REG_SZ, nullptr, value,
                     &size) != ERROR_SUCCESS)
        return L"<none>";
    return value;
}

struct StoredAlarm {
    DWORD timeType, year, month, day, hour, minute, afterMinutes, sound, light, dialog, execute;
    std::wstring message;
    bool operator==(const StoredAlarm &) const = default;
};

inline std::ostream &operator<<(std::ostream &out, const StoredAlarm &a)
{
    return out << a.timeType << " " << a.year << "-" << a.month << "-" << a.day << " " << a.hour
               << ":" << a.minute << " +" << a.afterMinutes << " A" << a.sound << " L" << a.light
               << " M" << a.dialog << " E" << a.execute << " (" << a.message.size() << " chars)";
}

// The alarm of an added section; 0xFFFF for a value that is missing.
inline StoredAlarm StoredIn(const wchar_t *section)
{
    auto number = [&](const wchar_t *entry) { return AlarmProfileNumber(section, entry).value_or(0xFFFF); };
    return StoredAlarm{number(L"TIMETYPE"),    number(L"YEAR"),  number(L"MONTH"),
                       number(L"DAY"),         number(L"HOUR"),  number(L"MINUTE"),
                       number(L"AFTERMINUTE"), number(L"ALARM"), number(L"LIGTH"),
                       number(L"DIALOG"),      number(L"EXECAP"),
                       number(L"DIALOG") == 1 ? AlarmProfileText(section, L"DIALOGMESSAGE") : L""};
}

// Waits until the alarm program has stored a complete request in the section.
inline bool WaitForAlarmRequest(const wchar_t *section)
{
    for (DWORD begin = GetTickCount(); GetTickCount() - begin < 30000; Sleep(50)) {
        if (AlarmProfileNumber(section, L"HANDLE") == 2u)
            return true;
    }
    return false;
}

// A visible top-level window of another process with this class and title.
inline HWND WaitForOtherWindow(const wchar_t *className, const wchar_t *title)
{
    for (DWORD begin = GetTickCount(); GetTickCount() - begin < 30000; Sleep(50)) {
        HWND found = nullptr;
        while ((found = FindWindowExW(nullptr, found, className, title)) != nullptr) {
            DWORD owner = 0;
            GetWindowThreadProcessId(found, &owner);
            if (owner != GetCurrentProcessId() && IsWindowVisible(found))
                return found;
        }
    }
    return nullptr;
}

// Leaves no notification service, no alarm run, no alarm, no registration and the real clock.
// The alarm runs of this test device are the ones the tests made start; one still waiting (on a
// message nobody answered) fails the test.
inline void CleanAlarmProgram()
{
    EXPECT_TRUE(StopNotifyService(15000));
    std::vector<DWORD> runs;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = snapshot != INVALID_HANDLE_VALUE && Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        if (lstrcmpiW(entry.szExeFile, L"Alarm.exe") == 0)
            runs.push_back(entry.th32ProcessID);
    }
    if (snapshot != INVALID_HANDLE_VALUE)
        CloseHandle(snapshot);
    for (DWORD id : runs) {
        HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
        if (!process)
            continue;
        if (WaitForSingleObject(process, 5000) != WAIT_OBJECT_0) {
            ADD_FAILURE() << "an alarm run was still waiting";
            TerminateProcess(process, 1);
            WaitForSingleObject(process, 5000);
        }
        CloseHandle(process);
    }
    SetEnvironmentClockOffset(0);
    DeleteRegistryTree(HKEY_CURRENT_USER, kNotificationStoreKey);
    DeleteRegistryTree(HKEY_CURRENT_USER, kAlarmProfileKey);
}
