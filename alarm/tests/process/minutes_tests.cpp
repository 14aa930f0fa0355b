#include "device_clock.h"
#include "device_testing.h"
#include "notification_store.h"
#include "process_support.h"
#include "program_testing.h"
#include "registry_profile.h"
#include "service_link.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

// An alarm that is due goes off once, also when its minute passed before any firing acted on
// it: a decision within the minute keeps it registered, a service that was down fires it late,
// a service that does not answer keeps only its own request waiting and leaves no start to be
// trusted. The device runs on Monday 2030-01-07 from 10:00 unless a test says otherwise.

namespace {

constexpr wchar_t kProfileMutex[] = L"RADIRADA.Alarm.Profile";

class AlarmMinutes : public testing::Test {
protected:
    AlarmMinutes()
    {
        CleanAlarmEnvironment();
        EXPECT_TRUE(SetEnvironmentLocalTime(MakeLocalTime(2030, 1, 7, 10, 0)));
    }
    ~AlarmMinutes() override { CleanAlarmEnvironment(); }

    // Starts the real service, and waits until every run of Alarm it started has ended.
    void ServeUntilQuiet()
    {
        ASSERT_TRUE(StartNotifyService());
        Sleep(2500); // the service looks at the clock every second and starts Alarm then
        EXPECT_TRUE(WaitUntil([] { return AlarmProcessIds().empty(); }, kLimitMs))
            << Narrow(AlarmWindowTexts());
    }

    RecordingServices services;
    TestAlarmApp app{services};
};

std::vector<UserNotification> NotificationsDue(MinuteStamp due)
{
    std::vector<UserNotification> found;
    for (const UserNotification &notification : ReadUserNotifications()) {
        if (notification.due == due)
            found.push_back(notification);
    }
    return found;
}

// Fault: a request in the first second of an alarm's minute, before the service's poll had
// started Alarm, replaced that minute's registration, and the alarm was lost.
TEST_F(AlarmMinutes, RequestWithinAnAlarmsMinuteKeepsItRegisteredAndItGoesOffOnce)
{
    RunAlarm(L"-f203001071005 -AM \"会議\"");
    ASSERT_EQ(RegisteredAlarmStart(), 203001071005u);
    ASSERT_TRUE(StopNotifyService(15000));
    {
        ServiceThatDoesNotAnswer notYetPolled;
        SetDeviceNowAround(MakeLocalTime(2030, 1, 7, 10, 5), 1);
        RunAlarm(L"-f203001071030 -A");
        EXPECT_EQ(RegisteredAlarmStart(), 203001071005u) << "the minute's start stands";
    }
    ServeUntilQuiet();
    std::vector<UserNotification> fired = NotificationsDue(203001071005);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].text, L"会議");
    EXPECT_EQ(RegisteredAlarmStart(), 203001071030u);

    // Another firing in the same minute goes off for nothing again.
    RunAlarm(L"AppRunAtTime");
    EXPECT_EQ(NotificationsDue(203001071005).size(), 1u);
}

// Fault: every alarm whose minute passed while the service was down was dropped without a word.
TEST_F(AlarmMinutes, AlarmsMissedWhileTheServiceWasDownGoOffLateOnce)
{
    WriteSection(L"0", {.timeType = TT_DAILY, .hour = 11, .dialog = 1, .message = L"毎日",
                        .program = L""});
    RunAlarm(L"-f203001071005 -AM \"会議\"");
    RunAlarm(L"-f203001080900 -AM \"翌朝\"");
    ASSERT_TRUE(StopNotifyService(15000));
    {
        // Two days on: 10:05 is two days late, the next morning's alarm less than a day.
        ServiceThatDoesNotAnswer down;
        ASSERT_TRUE(SetEnvironmentLocalTime(MakeLocalTime(2030, 1, 9, 8, 0)));
        // A decision meanwhile asks again for the start that was not acted on.
        EXPECT_EQ(RunAlarmToItsMessage(L"-f203001091200 -A"), L"PegRunAppAtTime NG");
    }
    ServeUntilQuiet();

    std::vector<UserNotification> late = NotificationsDue(203001080900);
    ASSERT_EQ(late.size(), 1u);
    EXPECT_EQ(late[0].title, L"時間ですよ。");
    EXPECT_EQ(late[0].text, L"翌朝\n2030年1月8日9時0分のアラームを遅れてお知らせしています。");
    std::vector<UserNotification> daily = NotificationsDue(203001081100);
    ASSERT_EQ(daily.size(), 1u) << "the daily alarm once, for its latest time";
    EXPECT_EQ(daily[0].text, L"毎日\n2030年1月8日11時0分のアラームを遅れてお知らせしています。");
    std::vector<UserNotification> missed = NotificationsDue(203001090800);
    ASSERT_EQ(missed.size(), 1u);
    EXPECT_EQ(missed[0].title, L"鳴らせなかったアラーム");
    EXPECT_NE(missed[0].text.find(L"\n2030年1月7日10時5分 会議"), std::wstring::npos);
    EXPECT_EQ(ReadUserNotifications().size(), 3u);
    EXPECT_EQ(RegisteredAlarmStart(), 203001091100u) << "the daily alarm's next time";

    RunAlarm(L"AppRunAtTime");
    EXPECT_EQ(ReadUserNotifications().size(), 3u) << "nothing goes off twice";
}

// Fault: "RepeatRequest" was written when the service had refused the start, so the next
// request trusted it and neither alarm was registered. Fault: each request held the profile
// while it waited for the service, and the requests queued behind one another.
TEST_F(AlarmMinutes, ServiceThatDoesNotAnswerHoldsUpOnlyEachRunItselfAndNoStartIsTrusted)
{
    constexpr int kRequests = 3;
    std::vector<PROCESS_INFORMATION> runs(kRequests);
    {
        ServiceThatDoesNotAnswer hung;
        for (int i = 0; i < kRequests; ++i) {
            wchar_t line[32];
            swprintf(line, std::size(line), L"-f2030010710%02d -A", 10 + i);
            ASSERT_TRUE(StartDeviceProgram(kAlarmExe, line, &runs[i]));
        }
        // Every request stores its alarm while the first still waits for the service.
        EXPECT_TRUE(WaitUntil([&] { return ReadAddedSections(app, kEmptyText).size() == 3; },
                              kLimitMs));
        EXPECT_EQ(WaitForSingleObject(runs[0].hProcess, 0), WAIT_TIMEOUT);
        HANDLE profile = CreateMutexW(nullptr, FALSE, kProfileMutex);
        EXPECT_EQ(WaitForSingleObject(profile, 2000), WAIT_OBJECT_0) << "the profile is free";
        ReleaseMutex(profile);
        CloseHandle(profile);
        for (PROCESS_INFORMATION &run : runs) {
            HWND box = WaitForProcessWindow(run.dwProcessId, kDialogClass, kAlarmCaption,
                                            kLimitMs);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(DialogStaticTexts(box), L"PegRunAppAtTime NG");
            PressDialogButton(box, IDOK);
        }
        ExpectRunsEnded(runs);
        EXPECT_TRUE(ProfileEntries(L"RepeatRequest").empty());
    }
    RunAlarm(L"-f203001071100 -A");
    EXPECT_EQ(RegisteredAlarmStart(), 203001071010u) << "the earliest alarm is registered";
    EXPECT_EQ(ProfileDword(L"RepeatRequest", L"MINUTE"), 10u);
}

// Fault: 30 February fired on 2 March, hour 25 woke the device daily and never fired, and a
// handle stored as text hid every alarm after it.
TEST_F(AlarmMinutes, RecordsThatDoNotReadAreNeverScheduledAndTheOthersGoOn)
{
    WriteSection(L"0", {.timeType = TT_DATE, .year = 2030, .month = 2, .day = 30, .hour = 10,
                        .sound = 1});
    WriteSection(L"1", {.timeType = TT_DAILY, .hour = 25, .sound = 1});
    WriteSection(L"2", {.timeType = TT_DAILY, .hour = 10, .minute = 20, .light = 1});
    WriteProfileText(L"2", L"HANDLE", L"1");
    WriteSection(L"3", {.timeType = TT_DATE, .year = 2030, .month = 1, .day = 7, .hour = 10,
                        .minute = 30, .dialog = 1, .message = L"残る", .program = L""});
    // Carried over by the runtime's conversion, hour 34 of the day before would be 10:10 today.
    WriteSection(L"4", {.timeType = TT_DATE, .year = 2030, .month = 1, .day = 6, .hour = 34,
                        .minute = 10, .sound = 1});
    RunAlarm(L"-f203001071040 -A");
    EXPECT_EQ(RegisteredAlarmStart(), 203001071030u);
    SetDeviceNowAround(MakeLocalTime(2030, 1, 7, 10, 30), 1);
    ServeUntilQuiet();
    std::vector<UserNotification> fired = ReadUserNotifications();
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].text, L"残る");
    EXPECT_EQ(RegisteredAlarmStart(), 203001071040u);
    EXPECT_EQ(ProfileText(L"2", L"HANDLE"), L"1") << "kept as it was";
}

// Fault: the notification service held the output of the program that started it open, so a
// script reading that output waited until the service stopped.
TEST_F(AlarmMinutes, ServiceStartedByAProgramDoesNotHoldItsOutputOpen)
{
    SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
    HANDLE reader = nullptr, writer = nullptr;
    ASSERT_TRUE(CreatePipe(&reader, &writer, &inheritable, 0));
    SetHandleInformation(reader, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writer;
    startup.hStdError = writer;
    std::wstring line = std::wstring(L"\"") + kAlarmExe + L"\" Other words";
    PROCESS_INFORMATION run{};
    ASSERT_TRUE(CreateProcessW(kAlarmExe, line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                               L"C:\\", &startup, &run));
    CloseHandle(writer);
    EXPECT_TRUE(WaitForProcessEnd(run.hProcess, kLimitMs, nullptr));
    CloseHandle(run.hThread);
    CloseHandle(run.hProcess);
    ASSERT_TRUE(WaitUntil(NotifyServiceRunning, kLimitMs)) << "Alarm starts the service";

    // The end of the output comes although the service runs on.
    bool ended = WaitUntil(
        [&] {
            DWORD available = 0;
            if (!PeekNamedPipe(reader, nullptr, 0, nullptr, &available, nullptr))
                return GetLastError() == ERROR_BROKEN_PIPE;
            char bytes[256];
            DWORD read = 0;
            if (available)
                ReadFile(reader, bytes, sizeof(bytes), &read, nullptr);
            return false;
        },
        10000);
    EXPECT_TRUE(ended);
    EXPECT_TRUE(NotifyServiceRunning());
    CloseHandle(reader);
}

} // namespace
