#pragma once
#include <windows.h>

// Client side of the device's notification services: scheduled program starts and user
// notifications. The notification service (\Windows\NotifyService.exe) keeps the registrations
// and acts on them; a call that registers something starts it when it is not running.

// What a user notification does when it comes due.
constexpr DWORD PUN_LED = 0x01;     // light the indicator until the program handles it
constexpr DWORD PUN_DIALOG = 0x04;  // show a dialog with pwszDialogTitle and pwszDialogText
constexpr DWORD PUN_SOUND = 0x08;   // play pwszSound
constexpr DWORD PUN_REPEAT = 0x10;  // repeat the sound until the user answers

struct CE_USER_NOTIFICATION {
    DWORD ActionFlags;
    const wchar_t *pwszDialogTitle;
    const wchar_t *pwszDialogText;
    const wchar_t *pwszSound;
    DWORD nMaxSound;
    DWORD dwReserved;
};

// The command lines (after the program's path) the service starts programs with.
inline constexpr wchar_t kAppRunAtTime[] = L"AppRunAtTime";
// Followed by a space and the answered notification's handle as a decimal number.
inline constexpr wchar_t kAppRunToHandleNotification[] = L"AppRunToHandleNotification";

// Starts the program at the local minute of *time with the command line "AppRunAtTime".
// One registration per program path: a new one replaces it, a null time cancels it.
// Returns TRUE once a service has taken the registration, starting one when none runs; FALSE
// for a time that does not exist, when the registration could not be stored, or when no
// service took it (the registration is kept then, and carried out late by the next service).
BOOL CeRunAppAtTime(const wchar_t *appName, const SYSTEMTIME *time);

// Creates a user notification (notification null) or replaces an existing one, due at the local
// minute of *time (now when null). When the user answers it, the service starts appName with
// "AppRunToHandleNotification <handle>". Returns the notification's handle once a service has
// taken it, or null on failure (as for CeRunAppAtTime, or an unknown handle to replace); a
// notification no service took is withdrawn, so it never comes up late. The handle names the
// notification only; it is not to be closed.
HANDLE CeSetUserNotification(HANDLE notification, const wchar_t *appName, const SYSTEMTIME *time,
                             const CE_USER_NOTIFICATION *request);

// The program has handled its notifications: all of appName's notifications are removed, their
// dialogs, sounds and indicator end. Returns FALSE when the store could not be changed.
BOOL CeHandleAppNotifications(const wchar_t *appName);
