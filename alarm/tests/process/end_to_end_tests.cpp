#include "device_clock.h"
#include "device_testing.h"
#include "notification_store.h"
#include "process_support.h"
#include "program_testing.h"
#include "registry_profile.h"
#include "resource.h"
#include "service_link.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <cwchar>
#include <vector>

// The whole way of one alarm through the installed programs: a request to Alarm.exe, the
// notification service starting it at the minute, the notification dialog and light, the answer
// starting it again with its list. The environment clock is moved, so nothing waits for minutes.

namespace {

constexpr wchar_t kNotificationTitle[] = L"時間ですよ。";

// The list's time text of a date alarm.
std::wstring DateAlarmText(const SYSTEMTIME &time)
{
    wchar_t text[64];
    swprintf(text, std::size(text), L"%d年%d月%d日%d時%d分", time.wYear, time.wMonth, time.wDay,
             time.wHour, time.wMinute);
    return text;
}

AlarmRecord RequestedRecord(const SYSTEMTIME &time, bool light, bool dialog,
                            const std::wstring &message)
{
    AlarmRecord record;
    record.handle = kRequestHandle;
    record.timeType = TT_DATE;
    record.year = time.wYear;
    record.month = time.wMonth;
    record.day = time.wDay;
    record.hour = time.wHour;
    record.minute = time.wMinute;
    record.sound = 1;
    record.light = light;
    record.dialog = dialog;
    record.message = message;
    return record;
}

// A row's text in the list view of another process: the item structure and its text buffer
// have to live in that process for the list view to fill them.
std::wstring RemoteRowText(HWND listView, int row, int column)
{
    DWORD owner = 0;
    GetWindowThreadProcessId(listView, &owner);
    HANDLE process =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, owner);
    if (!process)
        return L"<no access>";
    std::wstring text = L"<unreadable>";
    wchar_t buffer[256] = L"";
    auto *remote = static_cast<BYTE *>(VirtualAllocEx(process, nullptr, sizeof(LVITEMW) +
                                                          sizeof(buffer),
                                                      MEM_COMMIT, PAGE_READWRITE));
    if (remote) {
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = reinterpret_cast<wchar_t *>(remote + sizeof(LVITEMW));
        item.cchTextMax = ARRAYSIZE(buffer);
        if (WriteProcessMemory(process, remote, &item, sizeof(item), nullptr)) {
            SendMessageW(listView, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(remote));
            if (ReadProcessMemory(process, remote + sizeof(LVITEMW), buffer, sizeof(buffer),
                                  nullptr)) {
                buffer[ARRAYSIZE(buffer) - 1] = L'\0';
                text = buffer;
            }
        }
        VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    }
    CloseHandle(process);
    return text;
}

// No service, no alarm, no registration and the real clock, before and after.
class AlarmEndToEnd : public testing::Test {
protected:
    AlarmEndToEnd() { CleanAlarmEnvironment(); }
    ~AlarmEndToEnd() override { CleanAlarmEnvironment(); }


    RecordingServices services;
    TestAlarmApp app{services};
};

TEST_F(AlarmEndToEnd, RequestedAlarmNotifiesAtItsMinuteAndTheAnswerShowsWhatIsLeft)
{
    // The alarm under test, and a later one that keeps the list and the registration going.
    SYSTEMTIME due = MinuteFromNow(2);
    SYSTEMTIME later = MinuteFromNow(62);
    RunAlarm(L"-f" + RequestTime(due) + L" -ALM \"会議\"");
    RunAlarm(L"-f" + RequestTime(later) + L" -A");
    if (HasFatalFailure())
        return;

    AlarmRecord dueRecord = RequestedRecord(due, true, true, L"会議");
    AlarmRecord laterRecord = RequestedRecord(later, false, false, L"");
    EXPECT_EQ(ReadAddedSections(app, kEmptyText),
              (std::vector<AlarmRecord>{dueRecord, laterRecord}));
    std::vector<TimedStart> starts = ReadTimedStarts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].application, L"\\Windows\\Alarm.exe");
    EXPECT_EQ(starts[0].due, Stamp(due)) << "the earlier alarm is the one registered";
    ASSERT_TRUE(NotifyServiceRunning()) << "registering starts the service";

    // A few seconds before the minute: the service starts Alarm, which notifies.
    SetDeviceNowAround(due, -3);
    HWND dialog = WaitForWindowOfOthers(kDialogClass, kNotificationTitle, kLimitMs);
    ASSERT_NE(dialog, nullptr) << Narrow(AlarmWindowTexts());
    EXPECT_GE(SecondsSince(due), 0) << "not before its minute";
    EXPECT_EQ(DialogStaticTexts(dialog), L"会議");
    DWORD serviceId = 0;
    GetWindowThreadProcessId(dialog, &serviceId);
    HWND light = WaitForProcessWindow(serviceId, kIndicatorClass, nullptr, kLimitMs);
    EXPECT_NE(light, nullptr) << "the light was asked for";

    // The firing run ends by itself after registering the next alarm, having notified once.
    EXPECT_TRUE(WaitUntil([] { return AlarmProcessIds().empty(); }, kLimitMs))
        << Narrow(AlarmWindowTexts());
    std::vector<UserNotification> notifications = ReadUserNotifications();
    ASSERT_EQ(notifications.size(), 1u);
    EXPECT_EQ(notifications[0].application, L"\\Windows\\Alarm.exe");
    EXPECT_EQ(notifications[0].flags, 0x1Du);
    EXPECT_EQ(notifications[0].title, kNotificationTitle);
    EXPECT_EQ(notifications[0].sound, L"\\windows\\Alarm1.wav");
    EXPECT_EQ(notifications[0].due, Stamp(due));
    EXPECT_FALSE(notifications[0].answered);
    starts = ReadTimedStarts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].due, Stamp(later));
    EXPECT_EQ(ProfileDword(L"RepeatRequest", L"HOUR"), later.wHour);
    EXPECT_EQ(ProfileDword(L"RepeatRequest", L"MINUTE"), later.wMinute);

    // The list must open after the alarm's own second, or the fired alarm would still count.
    ASSERT_TRUE(WaitUntil([&] { return SecondsSince(due) >= 1; }, kLimitMs));
    PressDialogButton(dialog, IDOK);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }, kLimitMs));
    HWND list = WaitForWindowOfOthers(kDialogClass, kAlarmCaption, kLimitMs);
    ASSERT_NE(list, nullptr) << "the answer starts Alarm with its list";
    HWND rows = GetDlgItem(list, IDC_ALARM_LIST);
    ASSERT_NE(rows, nullptr) << Narrow(AlarmWindowTexts());
    DWORD listId = 0;
    GetWindowThreadProcessId(list, &listId);
    HANDLE listProcess = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE,
                                     listId);
    ASSERT_NE(listProcess, nullptr);
    EXPECT_NE(listId, serviceId);
    EXPECT_TRUE(ReadUserNotifications().empty()) << "the answer was handled";
    if (light) {
        EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(light); }, kLimitMs))
            << "the light ends once the program has handled its notifications";
    }

    // The fired alarm is past: it is left out and gone from the profile; the later one stays.
    EXPECT_EQ(SendMessageW(rows, LVM_GETITEMCOUNT, 0, 0), 1);
    EXPECT_EQ(RemoteRowText(rows, 0, 0), DateAlarmText(later));
    EXPECT_EQ(RemoteRowText(rows, 0, 1), L"○");
    EXPECT_EQ(RemoteRowText(rows, 0, 3), L"");
    EXPECT_EQ(ReadListSections(app, kEmptyText), std::vector<AlarmRecord>{laterRecord});
    EXPECT_TRUE(ReadAddedSections(app, kEmptyText).empty());

    PressDialogButton(list, IDOK);
    DWORD exitCode = 1;
    EXPECT_TRUE(WaitForProcessEnd(listProcess, kLimitMs, &exitCode));
    EXPECT_EQ(exitCode, 0u);
    CloseHandle(listProcess);
    EXPECT_EQ(ReadListSections(app, kEmptyText), std::vector<AlarmRecord>{laterRecord});
    starts = ReadTimedStarts();
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].due, Stamp(later)) << "closing the list keeps the registration";
    EXPECT_TRUE(AlarmProcessIds().empty());
}

} // namespace
