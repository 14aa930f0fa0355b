/*
 * Lets tests run the diary window together with the separate alarm program and observe the latter
 * from outside. Tests see its work in two ways: through the registry values it stores under its
 * profile key, and through its visible windows. Both are polled for up to 30 seconds, since the
 * other process works at its own pace. Clean runs before and after each test, so that one test's
 * alarms do not reach the next.
 */
#pragma once
#include "diary_window_fixture.h"

#include "notification_store.h"
#include "service_link.h"

#include <tlhelp32.h>

#include <optional>
#include <vector>

// The diary in-process with the real \Windows\Alarm.exe of the test device: the device clock
// (which the alarm program reads) agrees with the diary's, and neither alarms, registrations nor
// a notification service are left behind.
class AlarmProgramTest : public DiaryWindowTest {
protected:
    static constexpr wchar_t kAlarmExe[] = L"C:\\windows\\Alarm.exe";
    static constexpr wchar_t kAlarmProfileKey[] = L"software\\RADIRADA\\Alarm";

    void SetUp() override
    {
        DiaryWindowTest::SetUp();
        Clean();
        // Has to follow Clean, which sets the clock offset back to 0 and would undo this time.
        ASSERT_TRUE(SetEnvironmentLocalTime(MakeLocalTime(2002, 4, 3, 10, 0)));
    }

    void TearDown() override
    {
        DiaryWindowTest::TearDown();
        Clean();
    }

    // A missing value or one of another type gives nullopt, so a stored 0 stays distinguishable
    // from no value.
    static std::optional<DWORD> ProfileNumber(const wchar_t *section, const wchar_t *entry)
    {
        std::wstring key = std::wstring(kAlarmProfileKey) + L"\\" + section;
        DWORD value = 0;
        DWORD size = sizeof(value);
        if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), entry, RRF_RT_REG_DWORD, nullptr, &value,
                         &size) != ERROR_SUCCESS)
            return std::nullopt;
        return value;
    }

    static std::wstring ProfileText(const wchar_t *section, const wchar_t *entry)
    {
        std::wstring key = std::wstring(kAlarmProfileKey) + L"\\" + section;
        wchar_t value[512] = L"";
        DWORD size = sizeof(value);
        if (RegGetValueW(HKEY_CURRENT_USER, key.c_str(), entry, RRF_RT_REG_SZ, nullptr, value,
                         &size) != ERROR_SUCCESS)
            return L"<none>";
        return value;
    }

    // Waits until the alarm program has stored a complete request in the section.
    static bool WaitForRequest(const wchar_t *section)
    {
        for (DWORD begin = GetTickCount(); GetTickCount() - begin < 30000; Sleep(50)) {
            // The section counts as complete once HANDLE is 2. A value not yet written is nullopt,
            // which never equals 2, so the wait goes on.
            if (ProfileNumber(section, L"HANDLE") == 2u)
                return true;
        }
        return false;
    }

    // A visible top-level window of another process with this class and title.
    static HWND WaitForOtherWindow(const wchar_t *className, const wchar_t *title)
    {
        for (DWORD begin = GetTickCount(); GetTickCount() - begin < 30000; Sleep(50)) {
            HWND found = nullptr;
            // Passing the last hit back in continues the search behind it. Without that, a window
            // of this process with the same class and title would be found again and again and
            // hide the one wanted.
            while ((found = FindWindowExW(nullptr, found, className, title)) != nullptr) {
                DWORD owner = 0;
                GetWindowThreadProcessId(found, &owner);
                if (owner != GetCurrentProcessId() && IsWindowVisible(found))
                    return found;
            }
        }
        return nullptr;
    }

private:
    // Alarm processes of this test device: the ones these tests made start.
    static std::vector<DWORD> AlarmProcesses()
    {
        std::vector<DWORD> ids;
        HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        if (snapshot == INVALID_HANDLE_VALUE)
            return ids;
        PROCESSENTRY32W entry{};
        // Process32FirstW fails unless the structure's size is filled in beforehand.
        entry.dwSize = sizeof(entry);
        for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
            if (lstrcmpiW(entry.szExeFile, L"Alarm.exe") == 0)
                ids.push_back(entry.th32ProcessID);
        }
        CloseHandle(snapshot);
        return ids;
    }

    // The registry trees go last, after the service has been stopped and the alarm processes have
    // been dealt with, so that these do not write entries into keys just deleted.
    static void Clean()
    {
        EXPECT_TRUE(StopNotifyService(15000));
        for (DWORD id : AlarmProcesses()) {
            HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id);
            // A process may have ended since the snapshot was taken, and then there is nothing
            // left to open.
            if (!process)
                continue;
            // An alarm run gets 5 seconds to end by itself. One that still waits fails the test
            // and is terminated; the second wait is needed because TerminateProcess returns before
            // the process is gone.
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
};
