#include "device_clock.h"
#include "device_testing.h"
#include "message_box_recorder.h"
#include "notification_store.h"
#include "process_support.h"
#include "program_testing.h"
#include "registry_profile.h"
#include "service_link.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Runs of the installed Alarm.exe with the notification service of the device environment.
class AlarmProcesses : public testing::Test {
protected:
    AlarmProcesses() { CleanAlarmEnvironment(); }
    ~AlarmProcesses() override { CleanAlarmEnvironment(); }

    RecordingServices services;
    TestAlarmApp app{services};
};

// Requests arriving together while lists open (taking the added alarms over and writing the
// list back) all end up stored, each exactly once.
TEST_F(AlarmProcesses, ConcurrentRequestsAndListWriteBacksLoseNothing)
{
    // A later alarm of the list: the earliest request is what is registered in the end.
    WriteSection(L"0", {.timeType = TT_DATE, .year = 2031, .month = 1, .day = 1, .hour = 6,
                        .sound = 1, .message = L"", .program = L""});
    constexpr int kRequests = 6;
    std::vector<PROCESS_INFORMATION> running(kRequests);
    for (int i = 0; i < kRequests; ++i) {
        wchar_t line[64];
        swprintf(line, std::size(line), L"-f2030010112%02d -A", i + 1);
        ASSERT_TRUE(StartDeviceProgram(kAlarmExe, line, &running[i]));
    }
    auto anyRunning = [&] {
        return std::any_of(running.begin(), running.end(), [](const PROCESS_INFORMATION &p) {
            return WaitForSingleObject(p.hProcess, 0) == WAIT_TIMEOUT;
        });
    };
    MessageBoxRecorder boxes;
    int openings = 0;
    DWORD start = GetTickCount();
    while (anyRunning() && GetTickCount() - start < kLimitMs) {
        DialogScript script({[](HWND list) { Press(list, IDCANCEL); }});
        app.Run(L"");
        ++openings;
    }
    ExpectRunsEnded(running);
    EXPECT_GT(openings, 0);
    EXPECT_TRUE(boxes.Boxes().empty());

    std::multiset<int> minutes;
    std::vector<AlarmRecord> stored = ReadListSections(app, kNotSetText);
    std::vector<AlarmRecord> added = ReadAddedSections(app, kNotSetText);
    stored.insert(stored.end(), added.begin(), added.end());
    for (const AlarmRecord &record : stored) {
        if (record.year == 2030)
            minutes.insert(record.minute);
    }
    EXPECT_EQ(minutes, (std::multiset<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(std::count_if(stored.begin(), stored.end(),
                            [](const AlarmRecord &r) { return r.year == 2031; }),
              1);
    // Each request decided with the ones before it registered: the earliest one stands.
    std::vector<TimedStart> starts = ReadTimedStarts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].due, 203001011201u);
    EXPECT_EQ(ProfileDword(L"RepeatRequest", L"MINUTE"), 1u);
}

// The system starts the program at the registered minute, and again when the user answers.
TEST_F(AlarmProcesses, StartedAtTheTimeItNotifiesAndRegistersTheNextStart)
{
    WriteSection(L"0", {.timeType = TT_DAILY, .hour = 7, .sound = 1, .dialog = 1,
                        .message = L"朝です", .program = L""});
    ASSERT_TRUE(SetEnvironmentLocalTime(MakeLocalTime(2030, 1, 7, 7, 0, 10))); // a Monday
    DWORD exitCode = 1;
    ASSERT_TRUE(RunDeviceProgram(kAlarmExe, L"AppRunAtTime", kLimitMs, &exitCode));
    EXPECT_EQ(exitCode, 0u);

    std::vector<UserNotification> notifications = ReadUserNotifications();
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_EQ(notifications[0].application, L"\\Windows\\Alarm.exe");
    EXPECT_EQ(notifications[0].flags, 0x1Cu);
    EXPECT_EQ(notifications[0].title, L"時間ですよ。");
    EXPECT_EQ(notifications[0].text, L"朝です");
    EXPECT_EQ(notifications[0].sound, L"\\windows\\Alarm1.wav");
    EXPECT_EQ(notifications[0].due, 203001070700u);
    std::vector<TimedStart> starts = ReadTimedStarts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].application, L"\\Windows\\Alarm.exe");
    EXPECT_EQ(starts[0].due, 203001080700u);
    EXPECT_EQ(ProfileDword(L"RepeatRequest", L"DAY"), 8u);

    PROCESS_INFORMATION answer{};
    ASSERT_TRUE(StartDeviceProgram(kAlarmExe, L"AppRunToHandleNotification 1", &answer));
    HWND list = WaitForProcessWindow(answer.dwProcessId, nullptr, L"Alarm", kLimitMs);
    EXPECT_TRUE(list);
    if (list)
        PressDialogButton(list, IDOK);
    EXPECT_TRUE(WaitForProcessEnd(answer.hProcess, kLimitMs, &exitCode));
    CloseHandle(answer.hThread);
    CloseHandle(answer.hProcess);
    EXPECT_TRUE(ReadUserNotifications().empty());
}

} // namespace
