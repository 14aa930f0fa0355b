#include "notify_service.h"

#include "device_clock.h"
#include "notification_display.h"
#include "notification_store.h"
#include "notify_client.h"
#include "program_start.h"
#include "service_link.h"

#include <cwchar>

namespace {

// The clock is read this often, so a start comes within a second of its minute.
constexpr DWORD kPollMs = 1000;
constexpr DWORD kStopWaitMs = 15000;

// Removes the starts that are due (their time may have passed while no service ran) and gives
// their programs.
std::vector<std::wstring> TakeDueStarts(MinuteStamp now)
{
    std::vector<std::wstring> due;
    NotificationStoreLock lock;
    if (!lock.Held())
        return due;
    for (const TimedStart &start : ReadTimedStarts()) {
        if (start.due <= now && CancelTimedStart(start.application))
            due.push_back(start.application);
    }
    return due;
}

void CheckRegistrations()
{
    SYSTEMTIME nowTime;
    GetDeviceLocalTime(&nowTime);
    MinuteStamp now = 0;
    if (!MinuteStampFromTime(nowTime, &now))
        return;
    // Read before the registrations, so that everything stored up to this change is acted on.
    DWORD change = ReadStoreChange();
    // A program that cannot be started loses its start; there is no one to tell.
    for (const std::wstring &program : TakeDueStarts(now))
        StartProgramWith(program, kAppRunAtTime);
    std::vector<UserNotification> due;
    for (const UserNotification &notification : ReadUserNotifications()) {
        if (notification.due <= now)
            due.push_back(notification);
    }
    ShowDueNotifications(due);
    NoteStoreSeen(change);
}

// False when the thread was asked to quit.
bool PumpMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            return false;
        if (RouteNotificationDialogMessage(&message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
}

void Serve(HANDLE stop, HANDLE wake)
{
    HANDLE events[] = {stop, wake};
    DWORD lastCheck = GetTickCount();
    CheckRegistrations();
    for (;;) {
        DWORD waited = MsgWaitForMultipleObjects(2, events, FALSE, kPollMs, QS_ALLINPUT);
        if (waited == WAIT_OBJECT_0 || waited == WAIT_FAILED)
            return;
        if (waited == WAIT_OBJECT_0 + 2 && !PumpMessages())
            return;
        if (waited == WAIT_OBJECT_0 + 1 || GetTickCount() - lastCheck >= kPollMs) {
            lastCheck = GetTickCount();
            CheckRegistrations();
        }
    }
}

} // namespace

int RunNotifyService(HINSTANCE instance, const wchar_t *commandLine)
{
    if (wcscmp(commandLine, kNotifyServiceStopCommand) == 0)
        return StopNotifyService(kStopWaitMs) ? 0 : 1;

    // Device paths such as \windows\Alarm1.wav are on the drive the service runs from.
    SetCurrentDirectoryW(L"\\");
    // The events exist before the mutex, so a client that sees the service running can wake it.
    HANDLE stop = CreateEventW(nullptr, FALSE, FALSE, kNotifyServiceStopName);
    HANDLE wake = CreateEventW(nullptr, FALSE, FALSE, kNotifyServiceWakeName);
    HANDLE running = CreateMutexW(nullptr, TRUE, kNotifyServiceRunningName);
    bool alone = running && GetLastError() != ERROR_ALREADY_EXISTS;
    int exitCode = 0;
    if (alone) {
        if (stop && wake && StartNotificationDisplay(instance))
            Serve(stop, wake);
        else
            exitCode = 1;
        EndNotificationDisplay();
        ReleaseMutex(running);
    }
    for (HANDLE handle : {running, wake, stop}) {
        if (handle)
            CloseHandle(handle);
    }
    return exitCode;
}
