/*
 * Registers timed starts and user notifications through the client calls, then reads the store
 * directly to see what was kept, replaced or removed. Several tests depend on a service that the
 * calls themselves start. The 2030 dates have to lie ahead of the device clock: the service takes
 * a due start out of the store, and the expected counts would no longer hold.
 */
#include "notify_client.h"
#include "notification_store.h"
#include "notify_test_support.h"
#include "service_link.h"

#include "device_clock.h"
#include "device_testing.h"

#include <algorithm>

namespace {

constexpr wchar_t kAlarmPath[] = L"\\Windows\\Alarm.exe";
constexpr wchar_t kOtherPath[] = L"\\Windows\\Other.exe";

// Registry enumeration promises no useful order, so the starts are sorted by path to let the tests
// address them by index.
std::vector<TimedStart> StartsSorted()
{
    std::vector<TimedStart> starts = ReadTimedStarts();
    std::sort(starts.begin(), starts.end(), [](const TimedStart &a, const TimedStart &b) {
        return a.application < b.application;
    });
    return starts;
}

// The sound path is filled in whatever the flags say; a null title or text is passed on as null.
CE_USER_NOTIFICATION Request(DWORD flags, const wchar_t *title, const wchar_t *text)
{
    return {flags, title, text, L"\\windows\\Alarm1.wav", 0, 0};
}

} // namespace

using NotifyClient = NotifyTest;

TEST_F(NotifyClient, OneStartPerProgramReplacedByTheNextAndCancelledWithoutTime)
{
    SYSTEMTIME first = MakeLocalTime(2030, 6, 14, 10, 0);
    SYSTEMTIME second = MakeLocalTime(2030, 6, 15, 7, 5);
    ASSERT_TRUE(CeRunAppAtTime(kAlarmPath, &first));
    EXPECT_TRUE(NotifyServiceRunning()) << "the first registration starts the service";
    ASSERT_TRUE(CeRunAppAtTime(kOtherPath, &first));
    ASSERT_TRUE(CeRunAppAtTime(L"\\WINDOWS\\alarm.exe", &second));

    std::vector<TimedStart> starts = StartsSorted();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(FormatMinuteStamp(starts[0].due), L"2030-06-15 07:05");
    EXPECT_EQ(FormatMinuteStamp(starts[1].due), L"2030-06-14 10:00");
    EXPECT_EQ(starts[1].application, kOtherPath);

    ASSERT_TRUE(CeRunAppAtTime(kAlarmPath, nullptr));
    starts = StartsSorted();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].application, kOtherPath);
    EXPECT_TRUE(CeRunAppAtTime(kAlarmPath, nullptr)) << "cancelling nothing is fine";
}

TEST_F(NotifyClient, RefusesTimesThatDoNotExistAndKeepsTheRegistration)
{
    SYSTEMTIME good = MakeLocalTime(2030, 6, 14, 10, 0);
    ASSERT_TRUE(CeRunAppAtTime(kAlarmPath, &good));
    // Each time breaks one field: month 13, February 29 in a year that is not a leap year, hour 24
    // and minute 60.
    SYSTEMTIME bad[] = {MakeLocalTime(2030, 13, 1, 10, 0), MakeLocalTime(2030, 2, 29, 10, 0),
                        MakeLocalTime(2030, 6, 14, 24, 0), MakeLocalTime(2030, 6, 14, 10, 60)};
    for (const SYSTEMTIME &time : bad)
        EXPECT_FALSE(CeRunAppAtTime(kAlarmPath, &time));
    // An empty path is refused even with a valid time.
    EXPECT_FALSE(CeRunAppAtTime(L"", &good));
    std::vector<TimedStart> starts = ReadTimedStarts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(FormatMinuteStamp(starts[0].due), L"2030-06-14 10:00");
}

TEST_F(NotifyClient, UserNotificationsAreCreatedReplacedAndHandledPerProgram)
{
    SYSTEMTIME later = MakeLocalTime(2030, 6, 14, 10, 0);
    CE_USER_NOTIFICATION first = Request(PUN_SOUND | PUN_REPEAT, nullptr, nullptr);
    CE_USER_NOTIFICATION second = Request(PUN_DIALOG | PUN_LED, L"時間ですよ。", L"会議");
    // Unlike timed starts, notifications of one program do not replace each other: equal requests
    // get separate handles.
    HANDLE alarmFirst = CeSetUserNotification(nullptr, kAlarmPath, &later, &first);
    HANDLE alarmSecond = CeSetUserNotification(nullptr, kAlarmPath, &later, &first);
    HANDLE other = CeSetUserNotification(nullptr, kOtherPath, &later, &first);
    ASSERT_NE(alarmFirst, nullptr);
    ASSERT_NE(alarmSecond, nullptr);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(alarmFirst, alarmSecond);

    // Passing an existing handle rewrites that notification and gives the same handle back.
    EXPECT_EQ(CeSetUserNotification(alarmSecond, kAlarmPath, &later, &second), alarmSecond);
    EXPECT_EQ(CeSetUserNotification(reinterpret_cast<HANDLE>(99999), kAlarmPath, &later, &second),
              nullptr)
        << "there is nothing to replace";

    std::vector<UserNotification> stored = ReadUserNotifications();
    ASSERT_EQ(stored.size(), 3u);
    // The result of the search is dereferenced unchecked, so the handle must be among the stored
    // ones. Handles travel as pointer-sized values and are compared as integers.
    auto find = [&stored](HANDLE handle) {
        return *std::find_if(stored.begin(), stored.end(), [handle](const UserNotification &n) {
            return n.handle == reinterpret_cast<UINT_PTR>(handle);
        });
    };
    UserNotification replaced = find(alarmSecond);
    EXPECT_EQ(replaced.flags, PUN_DIALOG | PUN_LED);
    EXPECT_EQ(replaced.title, L"時間ですよ。");
    EXPECT_EQ(replaced.text, L"会議");
    EXPECT_EQ(FormatMinuteStamp(replaced.due), L"2030-06-14 10:00");
    UserNotification sound = find(alarmFirst);
    // The literal pins the stored number for PUN_SOUND | PUN_REPEAT, 8 + 16 = 24, which a check
    // written with the names would not.
    EXPECT_EQ(sound.flags, 0x18u);
    EXPECT_EQ(sound.sound, L"\\windows\\Alarm1.wav");
    EXPECT_TRUE(sound.title.empty());

    // Both notifications of the program go in one call, despite the different letter case; the
    // other program's stays.
    ASSERT_TRUE(CeHandleAppNotifications(L"\\windows\\ALARM.EXE"));
    stored = ReadUserNotifications();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].handle, reinterpret_cast<UINT_PTR>(other));
    EXPECT_TRUE(CeHandleAppNotifications(kAlarmPath)) << "nothing left to handle is fine";
}

TEST_F(NotifyClient, UnreadableStoreEntriesAreLeftOut)
{
    // Plants entries that fail at different points: two times that do not parse, a key name that
    // is not a number, and a numbered key without its required values.
    std::wstring root = kNotificationStoreKey;
    WriteRegistryString(root + L"\\RunAtTime", L"\\Windows\\Month13.exe", L"2030-13-01 10:00");
    WriteRegistryString(root + L"\\RunAtTime", L"\\Windows\\Words.exe", L"tomorrow");
    WriteRegistryString(root + L"\\User\\abc", L"Application", kAlarmPath);
    WriteRegistryString(root + L"\\User\\7", L"Application", kAlarmPath); // no time, no flags
    // Makes 7 the next handle to try. Its key exists, though it cannot be read as a notification,
    // so the store has to step over it.
    WriteRegistryNumber(root, L"LastHandle", 6);
    SYSTEMTIME good = MakeLocalTime(2030, 6, 14, 10, 0);
    CE_USER_NOTIFICATION request = Request(PUN_LED, nullptr, nullptr);
    ASSERT_TRUE(CeRunAppAtTime(kOtherPath, &good));
    HANDLE handle = CeSetUserNotification(nullptr, kOtherPath, &good, &request);
    ASSERT_NE(handle, nullptr);
    EXPECT_NE(reinterpret_cast<UINT_PTR>(handle), 7u) << "a handle in use is never given again";

    std::vector<TimedStart> starts = ReadTimedStarts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].application, kOtherPath);
    std::vector<UserNotification> notifications = ReadUserNotifications();
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_EQ(notifications[0].application, kOtherPath);
}

// A call reports success only once a service has the registration; one that failed never
// comes up later, when a service next runs.
TEST_F(NotifyClient, NotificationNoServiceTookIsWithdrawnAndNeverComesLate)
{
    const std::wstring service = std::wstring(L"C:") + kNotifyServicePath;
    const std::wstring aside = service + L".aside";
    // With its program file moved away the service cannot be started. This needs no service to be
    // running already, as that one would simply be woken.
    ASSERT_TRUE(MoveFileW(service.c_str(), aside.c_str()));
    SYSTEMTIME now;
    // The current minute is already due, so a service shows the notification at its first look at
    // the store.
    GetDeviceLocalTime(&now);
    CE_USER_NOTIFICATION request = Request(PUN_DIALOG, L"時間ですよ。", L"会議");
    HANDLE handle = CeSetUserNotification(nullptr, kAlarmPath, &now, &request);
    // Read directly after the call, before another call can replace the error code.
    DWORD error = GetLastError();
    EXPECT_TRUE(CeRunAppAtTime(kAlarmPath, &now) == FALSE);
    // The file is put back before the results are checked. No ASSERT may stand between the two
    // moves, since a failing one would return and leave the service file aside.
    ASSERT_TRUE(MoveFileW(aside.c_str(), service.c_str()));
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_SERVICE_NOT_ACTIVE));
    EXPECT_TRUE(ReadUserNotifications().empty());
    EXPECT_EQ(ReadTimedStarts().size(), 1u) << "a start is kept: a late one fires nothing";

    handle = CeSetUserNotification(nullptr, kAlarmPath, &now, &request);
    ASSERT_NE(handle, nullptr);
    // #32770 is the window class of system dialogs. No polling is needed: the service notes a
    // change as seen only after ShowDueNotifications has returned.
    EXPECT_NE(FindWindowW(L"#32770", L"時間ですよ。"), nullptr)
        << "starting the service, the call waits until the service has it";
    // A notification stays stored while it is shown, so exactly the second one is found; the
    // withdrawn one has not come back.
    std::vector<UserNotification> stored = ReadUserNotifications();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].handle, reinterpret_cast<UINT_PTR>(handle));
}
