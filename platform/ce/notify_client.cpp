#include "notify_client.h"

// Placeholder until the service's store is in place: every call fails.

BOOL CeRunAppAtTime(const wchar_t *, const SYSTEMTIME *)
{
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return FALSE;
}

HANDLE CeSetUserNotification(HANDLE, const wchar_t *, const SYSTEMTIME *,
                             const CE_USER_NOTIFICATION *)
{
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return nullptr;
}

BOOL CeHandleAppNotifications(const wchar_t *)
{
    SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
    return FALSE;
}
