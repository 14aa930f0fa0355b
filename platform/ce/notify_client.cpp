#include "notify_client.h"

#include "device_clock.h"
#include "notification_store.h"
#include "service_link.h"

namespace {

// The store keeps the registration either way; the result says whether a service will act on
// it.
BOOL Registered(bool stored)
{
    if (!stored)
        return FALSE;
    if (!WakeNotifyService() && !StartNotifyService()) {
        SetLastError(ERROR_SERVICE_NOT_ACTIVE);
        return FALSE;
    }
    return TRUE;
}

bool DueMinute(const SYSTEMTIME *time, MinuteStamp *due)
{
    if (time)
        return MinuteStampFromTime(*time, due);
    SYSTEMTIME now;
    GetDeviceLocalTime(&now);
    return MinuteStampFromTime(now, due);
}

std::wstring TextOrEmpty(const wchar_t *text)
{
    return text ? text : L"";
}

} // namespace

BOOL CeRunAppAtTime(const wchar_t *appName, const SYSTEMTIME *time)
{
    MinuteStamp due = 0;
    if (!appName || !*appName || (time && !MinuteStampFromTime(*time, &due))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return Registered(time ? StoreTimedStart(appName, due) : CancelTimedStart(appName));
}

HANDLE CeSetUserNotification(HANDLE notification, const wchar_t *appName, const SYSTEMTIME *time,
                             const CE_USER_NOTIFICATION *request)
{
    UserNotification entry;
    entry.handle = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(notification));
    if (!appName || !*appName || !request || !DueMinute(time, &entry.due)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    entry.application = appName;
    entry.flags = request->ActionFlags;
    entry.title = TextOrEmpty(request->pwszDialogTitle);
    entry.text = TextOrEmpty(request->pwszDialogText);
    entry.sound = TextOrEmpty(request->pwszSound);
    DWORD handle = StoreUserNotification(entry);
    if (!Registered(handle != 0))
        return nullptr;
    return reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(handle));
}

BOOL CeHandleAppNotifications(const wchar_t *appName)
{
    if (!appName || !*appName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!RemoveAppNotifications(appName))
        return FALSE;
    // Nothing is shown without a service, so there is nothing more to end.
    WakeNotifyService();
    return TRUE;
}
