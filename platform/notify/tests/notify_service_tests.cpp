/*
 * Drives the notification service as a separate process and watches it from outside. A test
 * registers a timed start or a user notification through the Ce calls, then looks for what the
 * service does: a line written by the recorder program, a dialog or light window in the service's
 * process, or a change in the store. The service works on its own time, so results are polled with
 * a time limit, and a short sleep before a second look shows that nothing happened twice. The
 * fixture stops the service and clears the store around a test, so a ServiceProcess only has to
 * own handles.
 */
#include "notification_store.h"
#include "notify_client.h"
#include "notify_test_support.h"
#include "resource.h"
#include "service_link.h"

#include "device_clock.h"
#include "device_testing.h"

#include <cwchar>
#include <memory>

namespace {

// The system's own window class for dialog boxes, so a dialog of the service is told from others
// by its process and its title.
constexpr wchar_t kDialogClass[] = L"#32770";
constexpr wchar_t kIndicatorClass[] = L"VemoNotificationLight";

// Handles of a service the test started, closed at the end of the test.
class ServiceProcess {
public:
    ServiceProcess() : process(StartService()) {}
    ~ServiceProcess()
    {
        // Closing the handles does not end the process; the fixture's TearDown stops the service.
        // A handle is null when the start failed, because StartService returns a zeroed structure
        // then.
        for (HANDLE handle : {process.hThread, process.hProcess}) {
            if (handle)
                CloseHandle(handle);
        }
    }
    DWORD Id() const { return process.dwProcessId; }
    // A wait of zero milliseconds only asks for the state: a process handle is signalled once the
    // process has ended, so a timeout means that it still runs.
    bool Running() const { return WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT; }
    HANDLE Handle() const { return process.hProcess; }

private:
    PROCESS_INFORMATION process;
};

// The condition is checked before the clock, so it is tried at least once even with a limit of 0.
// It is a plain function pointer, so a lambda passed here cannot capture; whatever it needs must
// come from the window.
bool WaitUntil(bool (*condition)(HWND), HWND window, DWORD timeLimitMs)
{
    DWORD begin = GetTickCount();
    while (!condition(window)) {
        // Unsigned subtraction keeps the elapsed time right when the tick count wraps: from
        // 0xFFFFFFF0 to 0x10 is 0x20, or 32 ms.
        if (GetTickCount() - begin > timeLimitMs)
            return false;
        Sleep(50);
    }
    return true;
}

bool WindowGone(HWND window)
{
    return !IsWindow(window);
}

bool WindowHidden(HWND window)
{
    return !IsWindowVisible(window);
}

// The same format as RecordedStart::deviceTime. Fixed widths with leading zeros make text order
// equal time order, so "2030-06-14 09:59:59" sorts before "2030-06-14 10:00:00" and the tests can
// compare with GE and LT.
std::wstring DeviceNowText()
{
    SYSTEMTIME now;
    GetDeviceLocalTime(&now);
    wchar_t text[32];
    swprintf(text, std::size(text), L"%04u-%02u-%02u %02u:%02u:%02u", now.wYear, now.wMonth,
             now.wDay, now.wHour, now.wMinute, now.wSecond);
    return text;
}

// The request keeps the caller's text pointer, so the text must live until the request has been
// used; the tests pass literals.
CE_USER_NOTIFICATION DialogRequest(const wchar_t *text)
{
    return {PUN_DIALOG, L"時間ですよ。", text, nullptr, 0, 0};
}

} // namespace

using NotifyServiceProcess = NotifyTest;

// The clock is set three seconds before the due minute while the service already runs, so the
// service has to cope with a clock that jumps under it. The recorded time must lie from 10:00:00
// up to, but not including, 10:00:10.
TEST_F(NotifyServiceProcess, StartsTheProgramAtItsLocalMinuteWithAppRunAtTime)
{
    ServiceProcess service;
    SetDeviceNow(2030, 6, 14, 9, 59, 57);
    SYSTEMTIME due = MakeLocalTime(2030, 6, 14, 10, 0);
    ASSERT_TRUE(CeRunAppAtTime(RecorderPath().c_str(), &due));

    std::vector<RecordedStart> starts = WaitForRecordedStarts(1, 15000);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].commandLine, L"AppRunAtTime");
    EXPECT_GE(starts[0].deviceTime, L"2030-06-14 10:00:00") << "not before its minute";
    EXPECT_LT(starts[0].deviceTime, L"2030-06-14 10:00:10");
    EXPECT_TRUE(ReadTimedStarts().empty()) << "a start is used once";
    // WaitForRecordedStarts returns as soon as one start is there, so a wrong second start would
    // show only after a pause.
    Sleep(2000);
    EXPECT_EQ(RecordedStarts().size(), 1u);
}

TEST_F(NotifyServiceProcess, StartMissedWhileStoppedComesWhenTheServiceRunsAgain)
{
    SetDeviceNow(2030, 6, 14, 9, 0, 0);
    SYSTEMTIME due = MakeLocalTime(2030, 6, 14, 10, 0);
    ASSERT_TRUE(CeRunAppAtTime(RecorderPath().c_str(), &due));
    // No ServiceProcess exists yet and SetUp stopped any earlier service, so it is the
    // registration itself that must have brought the service up.
    ASSERT_TRUE(NotifyServiceRunning());
    EXPECT_EQ(RunStopCommand(), 0u);
    ASSERT_FALSE(NotifyServiceRunning());

    // Moves the clock past the due time while nothing runs. The start must still be registered and
    // unused here, or the later one would not prove that the new service caught up.
    SetDeviceNow(2030, 6, 14, 11, 30, 5);
    EXPECT_EQ(ReadTimedStarts().size(), 1u) << "the registration outlives the service";
    EXPECT_TRUE(RecordedStarts().empty());
    ServiceProcess service;
    std::vector<RecordedStart> starts = WaitForRecordedStarts(1, 15000);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].commandLine, L"AppRunAtTime");
    // The first 16 characters end at the minute. The seconds are left out because they depend on
    // how long the service takes to start.
    EXPECT_EQ(starts[0].deviceTime.substr(0, 16), L"2030-06-14 11:30");
}

TEST_F(NotifyServiceProcess, MissingProgramAndUnreadableEntriesDoNotStopOtherStarts)
{
    // Written before the service starts, so the service meets the bad entry when it first reads
    // the store.
    WriteRegistryNumber(std::wstring(kNotificationStoreKey) + L"\\RunAtTime",
                        L"\\Windows\\Number.exe", 5); // a number where a time text belongs

    ServiceProcess service;
    SetDeviceNow(2030, 6, 14, 9, 59, 58);
    SYSTEMTIME due = MakeLocalTime(2030, 6, 14, 10, 0);
    // Both starts fall in the same minute, so a failure to start the missing program must not cost
    // the recorder its turn. The path lies in the scratch folder, which SetUp leaves empty.
    ASSERT_TRUE(CeRunAppAtTime(L"C:\\tests\\notify\\missing.exe", &due));
    ASSERT_TRUE(CeRunAppAtTime(RecorderPath().c_str(), &due));

    std::vector<RecordedStart> recorded = WaitForRecordedStarts(1, 15000);
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].commandLine, L"AppRunAtTime");
    EXPECT_TRUE(ReadTimedStarts().empty()) << "the missing program's start is dropped";
    EXPECT_TRUE(service.Running());
}

// Follows one notification through its states: shown, answered, handled. It is due at once, on the
// unchanged clock. The recorder never calls CeHandleAppNotifications, so the answered entry stays
// in the store until the test makes that call, which lets both states be checked.
TEST_F(NotifyServiceProcess, DialogSoundAndLightUntilAnsweredThenTheProgramHandlesIt)
{
    ServiceProcess service;
    SYSTEMTIME now;
    GetDeviceLocalTime(&now);
    CE_USER_NOTIFICATION request{};
    request.ActionFlags = PUN_DIALOG | PUN_SOUND | PUN_REPEAT | PUN_LED;
    request.pwszDialogTitle = L"時間ですよ。";
    request.pwszDialogText = L"時間がたちましたよ～";
    request.pwszSound = L"\\windows\\Alarm1.wav";
    HANDLE handle = CeSetUserNotification(nullptr, RecorderPath().c_str(), &now, &request);
    ASSERT_NE(handle, nullptr);

    HWND dialog = WaitForProcessWindow(service.Id(), kDialogClass, L"時間ですよ。", 15000);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(DialogStaticTexts(dialog), L"時間がたちましたよ～");
    HWND light = WaitForProcessWindow(service.Id(), kIndicatorClass, nullptr, 5000);
    ASSERT_NE(light, nullptr);
    EXPECT_TRUE(GetWindowLongW(light, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(RecordedStarts().empty()) << "nothing starts before the user answers";

    PressDialogButton(dialog, IDOK);
    std::vector<RecordedStart> starts = WaitForRecordedStarts(1, 15000);
    ASSERT_EQ(starts.size(), 1u);
    // The program gets the notification's handle as a decimal number after the keyword; a handle
    // of value 12 would give "AppRunToHandleNotification 12".
    EXPECT_EQ(starts[0].commandLine,
              L"AppRunToHandleNotification " + std::to_wstring(reinterpret_cast<UINT_PTR>(handle)));
    EXPECT_TRUE(WaitUntil(WindowGone, dialog, 5000));
    std::vector<UserNotification> stored = ReadUserNotifications();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(stored[0].answered);
    EXPECT_TRUE(WaitUntil(WindowHidden, light, 5000))
        << "the light ends with the answer, before the program handles it";

    ASSERT_TRUE(CeHandleAppNotifications(RecorderPath().c_str()));
    EXPECT_TRUE(ReadUserNotifications().empty());
    // Leaves time for a wrong second start of the program after the notification has been handled.
    Sleep(1500);
    EXPECT_EQ(RecordedStarts().size(), 1u);
    EXPECT_TRUE(service.Running());
}

// Nothing will ever handle it, so it must not stay behind with its light.
TEST_F(NotifyServiceProcess, AnsweredNotificationOfAMissingProgramGoesWithItsLight)
{
    // Held by pointer so that the test can start a second service in the same scope.
    auto service = std::make_unique<ServiceProcess>();
    SYSTEMTIME now;
    GetDeviceLocalTime(&now);
    CE_USER_NOTIFICATION request = DialogRequest(L"会議");
    request.ActionFlags |= PUN_LED;
    std::wstring missing = std::wstring(kScratchFolder) + L"\\missing.exe";
    ASSERT_NE(CeSetUserNotification(nullptr, missing.c_str(), &now, &request), nullptr);
    HWND dialog = WaitForProcessWindow(service->Id(), kDialogClass, L"時間ですよ。", 15000);
    ASSERT_NE(dialog, nullptr);
    HWND light = WaitForProcessWindow(service->Id(), kIndicatorClass, nullptr, 5000);
    ASSERT_NE(light, nullptr);

    PressDialogButton(dialog, IDOK);
    EXPECT_TRUE(WaitUntil(WindowHidden, light, 5000));
    // Read once without polling, so the entry must already be gone by the time the light is
    // hidden.
    EXPECT_TRUE(ReadUserNotifications().empty());

    // The old service has to end first, since a second one started beside it would exit at once.
    ASSERT_TRUE(StopNotifyService(15000));
    service = std::make_unique<ServiceProcess>();
    EXPECT_EQ(WaitForProcessWindow(service->Id(), kIndicatorClass, nullptr, 2000), nullptr)
        << "no light after a restart";
    // A short wait is enough, because the search for the light has already given the new service
    // two seconds to show something.
    EXPECT_EQ(WaitForProcessWindow(service->Id(), kDialogClass, nullptr, 100), nullptr);
}

// Takes one handle through three stages: shown at its minute, replaced while its dialog is open,
// and shown again by a new service. Both requests use the same title, so the dialogs are told
// apart by their text.
TEST_F(NotifyServiceProcess, LaterNotificationComesAtItsMinuteIsReplacedAndOutlivesARestart)
{
    auto service = std::make_unique<ServiceProcess>();
    SetDeviceNow(2030, 6, 14, 9, 59, 56);
    SYSTEMTIME due = MakeLocalTime(2030, 6, 14, 10, 0);
    CE_USER_NOTIFICATION first = DialogRequest(L"一回目");
    std::wstring recorder = RecorderPath();
    HANDLE handle = CeSetUserNotification(nullptr, recorder.c_str(), &due, &first);
    ASSERT_NE(handle, nullptr);

    HWND dialog = WaitForProcessWindow(service->Id(), kDialogClass, L"時間ですよ。", 15000);
    ASSERT_NE(dialog, nullptr);
    EXPECT_GE(DeviceNowText(), L"2030-06-14 10:00:00") << "not before its minute";
    EXPECT_EQ(DialogStaticTexts(dialog), L"一回目");

    CE_USER_NOTIFICATION second = DialogRequest(L"二回目");
    // Passing the existing handle replaces that notification, and the same handle must come back,
    // not a new one.
    ASSERT_EQ(CeSetUserNotification(handle, recorder.c_str(), &due, &second), handle);
    // The old dialog must be gone before the next search, which could otherwise find it by the
    // shared title.
    EXPECT_TRUE(WaitUntil(WindowGone, dialog, 5000));
    dialog = WaitForProcessWindow(service->Id(), kDialogClass, L"時間ですよ。", 5000);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(DialogStaticTexts(dialog), L"二回目");

    ASSERT_TRUE(StopNotifyService(15000));
    service = std::make_unique<ServiceProcess>();
    dialog = WaitForProcessWindow(service->Id(), kDialogClass, L"時間ですよ。", 15000);
    ASSERT_NE(dialog, nullptr) << "an unanswered notification is shown again";
    EXPECT_EQ(DialogStaticTexts(dialog), L"二回目");
    // Neither the replacement nor the stop of the service may count as an answer, so the program
    // has not been started.
    EXPECT_TRUE(RecordedStarts().empty());
}

TEST_F(NotifyServiceProcess, RunsOnceAndStopsOnItsStopCommand)
{
    ServiceProcess service;
    // Preset to something other than the expected 0, so an untouched variable cannot pass the
    // check.
    DWORD exitCode = 99;
    ASSERT_TRUE(RunDeviceProgram(kNotifyServicePath, L"", 15000, &exitCode))
        << "a second service ends at once";
    EXPECT_EQ(exitCode, 0u);
    EXPECT_TRUE(service.Running());

    EXPECT_EQ(RunStopCommand(), 0u);
    // Waits on the first service's own handle, which shows that this process ended and not just
    // that the service stopped reporting itself as running.
    EXPECT_TRUE(WaitForProcessEnd(service.Handle(), 5000, nullptr));
    EXPECT_FALSE(NotifyServiceRunning());
    EXPECT_EQ(RunStopCommand(), 0u) << "nothing to stop is fine";
}

// The request has neither PUN_DIALOG nor PUN_LED, yet a light must appear, as it is the only thing
// the user can tap to end a repeating sound. The tap has the same effect as a dialog's button: the
// program is started with the handle.
TEST_F(NotifyServiceProcess, SoundWithoutDialogIsAnsweredByTappingTheLight)
{
    ServiceProcess service;
    SYSTEMTIME now;
    GetDeviceLocalTime(&now);
    CE_USER_NOTIFICATION request{};
    request.ActionFlags = PUN_SOUND | PUN_REPEAT;
    request.pwszSound = L"\\windows\\Alarm1.wav";
    HANDLE handle = CeSetUserNotification(nullptr, RecorderPath().c_str(), &now, &request);
    ASSERT_NE(handle, nullptr);

    HWND light = WaitForProcessWindow(service.Id(), kIndicatorClass, nullptr, 15000);
    ASSERT_NE(light, nullptr) << "the sound needs something to answer it by";
    EXPECT_EQ(WaitForProcessWindow(service.Id(), kDialogClass, nullptr, 500), nullptr);
    // Posts the button release at client point (4, 4), x in the low word and y in the high word,
    // without moving the real mouse.
    PostMessageW(light, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));

    std::vector<RecordedStart> starts = WaitForRecordedStarts(1, 15000);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].commandLine,
              L"AppRunToHandleNotification " + std::to_wstring(reinterpret_cast<UINT_PTR>(handle)));
    EXPECT_TRUE(WaitUntil(WindowHidden, light, 5000)) << "no light was asked for";
}

// Shows a short and a long notification side by side, with different titles so that each dialog
// can be found. The long text is 271 characters (9 pieces of 13 and 11 of 14) without a line
// break, so it fits only if the dialog wraps it and grows.
TEST_F(NotifyServiceProcess, LongTextMakesTheDialogTallerWithTheButtonBelowIt)
{
    ServiceProcess service;
    SYSTEMTIME now;
    GetDeviceLocalTime(&now);
    std::wstring longText;
    for (int line = 0; line < 20; ++line)
        longText += L"第" + std::to_wstring(line + 1) + L"行目の予定があります。";
    CE_USER_NOTIFICATION shortRequest{PUN_DIALOG, L"短い", L"会議", nullptr, 0, 0};
    CE_USER_NOTIFICATION longRequest{PUN_DIALOG, L"長い", longText.c_str(), nullptr, 0, 0};
    ASSERT_NE(CeSetUserNotification(nullptr, RecorderPath().c_str(), &now, &shortRequest), nullptr);
    ASSERT_NE(CeSetUserNotification(nullptr, RecorderPath().c_str(), &now, &longRequest), nullptr);

    HWND shortDialog = WaitForProcessWindow(service.Id(), kDialogClass, L"短い", 15000);
    HWND longDialog = WaitForProcessWindow(service.Id(), kDialogClass, L"長い", 5000);
    ASSERT_NE(shortDialog, nullptr);
    ASSERT_NE(longDialog, nullptr);
    EXPECT_EQ(DialogStaticTexts(longDialog), longText);
    RECT shortWindow, longWindow, longClient, text, button;
    GetWindowRect(shortDialog, &shortWindow);
    GetWindowRect(longDialog, &longWindow);
    GetClientRect(longDialog, &longClient);
    GetWindowRect(GetDlgItem(longDialog, IDC_NOTIFICATION_TEXT), &text);
    GetWindowRect(GetDlgItem(longDialog, IDOK), &button);
    // GetWindowRect gives screen coordinates. Each RECT is converted as two points into the
    // dialog's client area, so that the button can be compared with the client rectangle, whose
    // top is 0.
    MapWindowPoints(HWND_DESKTOP, longDialog, reinterpret_cast<POINT *>(&text), 2);
    MapWindowPoints(HWND_DESKTOP, longDialog, reinterpret_cast<POINT *>(&button), 2);
    EXPECT_GT(longWindow.bottom - longWindow.top, shortWindow.bottom - shortWindow.top);
    EXPECT_GE(button.top, text.bottom);
    EXPECT_LE(button.bottom, longClient.bottom);
}
