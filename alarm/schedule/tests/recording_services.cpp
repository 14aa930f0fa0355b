/*
 * Answers the alarm program's system requests from memory. Each override here appends an event
 * name to one shared list and its arguments to vectors kept for that call, so a test can check
 * both the order across calls and their details. The fail flags change only the returned value: a
 * refused call is still recorded.
 */
#include "recording_services.h"

#include <cstdio>

namespace {

// A null pointer becomes an empty string, since constructing std::wstring from null is undefined.
std::wstring Copy(const wchar_t *text)
{
    return text ? text : L"";
}

} // namespace

BOOL RecordingServices::RunAppAtTime(const wchar_t *appName, const SYSTEMTIME *time)
{
    events.push_back(time ? "register" : "cancel");
    registeredApps.push_back(Copy(appName));
    registrations.push_back(time ? std::optional<SYSTEMTIME>(*time) : std::nullopt);
    return !failRegistration;
}

HANDLE RecordingServices::SetUserNotification(const wchar_t *appName, const SYSTEMTIME &time,
                                              const CE_USER_NOTIFICATION &request)
{
    events.push_back("notify");
    notifications.push_back({Copy(appName), time, request.ActionFlags,
                             Copy(request.pwszDialogTitle), Copy(request.pwszDialogText),
                             Copy(request.pwszSound), request.pwszDialogTitle != nullptr,
                             request.pwszDialogText != nullptr, request.pwszSound != nullptr,
                             request.nMaxSound, request.dwReserved});
    // The count after the push serves as the handle, so the first is 1 and a success is never
    // null.
    return failNotification ? nullptr : reinterpret_cast<HANDLE>(notifications.size());
}

BOOL RecordingServices::HandleAppNotifications(const wchar_t *appName)
{
    events.push_back("handle");
    handled.push_back(Copy(appName));
    return !failHandle;
}

BOOL RecordingServices::StartProgram(const std::wstring &path, const std::wstring &arguments)
{
    events.push_back("start");
    starts.push_back({path, arguments});
    return !failStart;
}

std::string Registered(const std::optional<SYSTEMTIME> &time)
{
    if (!time)
        return "cancel";
    // Five WORD fields of at most five digits and four separators make 29 characters, so 32 hold
    // any value.
    char text[32];
    snprintf(text, sizeof(text), "%04d-%02d-%02d %02d:%02d", time->wYear, time->wMonth, time->wDay,
             time->wHour, time->wMinute);
    return text;
}
