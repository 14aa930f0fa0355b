#include "notify_client.h"

#include "device_clock.h"
#include "notification_store.h"
#include "service_link.h"

namespace {

// Whether a service has taken what was just stored, starting one when none runs.
BOOL TakenByService(bool stored)
{
    if (!stored)
        return FALSE;
    if (!NotifyServiceTakes(NoteStoreChange())) {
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

// A notification no service took must not come up later, when a service next runs: a new one
// is removed, a replaced one gets its earlier content back.
void WithdrawNotification(DWORD handle, const UserNotification *previous)
{
    if (previous)
        StoreUserNotification(*previous);
    else
        RemoveUserNotification(handle);
}

} // namespace

BOOL CeRunAppAtTime(const wchar_t *appName, const SYSTEMTIME *time)
{
    MinuteStamp due = 0;
    if (!appName || !*appName || (time && !MinuteStampFromTime(*time, &due))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TakenByService(time ? StoreTimedStart(appName, due) : CancelTimedStart(appName));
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
    UserNotification previous;
    bool replacing = entry.handle != 0 && ReadUserNotification(entry.handle, &previous);
    DWORD handle = StoreUserNotification(entry);
    if (!TakenByService(handle != 0)) {
        DWORD error = GetLastError();
        if (handle != 0)
            WithdrawNotification(handle, replacing ? &previous : nullptr);
        SetLastError(error);
        return nullptr;
    }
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
