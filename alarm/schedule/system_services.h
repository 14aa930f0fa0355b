#pragma once
#include <windows.h>
#include "notify_client.h"

#include <string>

// Where the program must be installed: the system starts it from here.
inline constexpr wchar_t kAlarmProgramPath[] = L"\\Windows\\Alarm.exe";

// The system services the alarm program calls: scheduled starts, user notifications and
// program starts. The defaults call the system; tests put recorders in their place.
class AlarmServices {
public:
    virtual ~AlarmServices() = default;
    virtual BOOL RunAppAtTime(const wchar_t *appName, const SYSTEMTIME *time);
    // A new notification due at time; null on failure.
    virtual HANDLE SetUserNotification(const wchar_t *appName, const SYSTEMTIME &time,
                                       const CE_USER_NOTIFICATION &request);
    virtual BOOL HandleAppNotifications(const wchar_t *appName);
    // Starts a program without waiting for it; arguments may be empty.
    virtual BOOL StartProgram(const std::wstring &path, const std::wstring &arguments);
    // Starts the notification service when none runs, without waiting for it.
    virtual void StartNotificationService();
};

AlarmServices &SystemAlarmServices();
