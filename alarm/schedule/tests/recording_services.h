#pragma once
#include "system_services.h"

#include <windows.h>
#include <optional>
#include <string>
#include <vector>

// What the alarm program asked of the system, instead of asking it.
class RecordingServices : public AlarmServices {
public:
    struct Notification {
        std::wstring appName;
        SYSTEMTIME time;
        DWORD flags;
        std::wstring title, text, sound; // empty for a null pointer
        bool titleSet, textSet, soundSet;
        DWORD maxSound, reserved;
    };
    struct Start {
        std::wstring path, arguments;
    };

    BOOL RunAppAtTime(const wchar_t *appName, const SYSTEMTIME *time) override;
    HANDLE SetUserNotification(const wchar_t *appName, const SYSTEMTIME &time,
                               const CE_USER_NOTIFICATION &request) override;
    BOOL HandleAppNotifications(const wchar_t *appName) override;
    BOOL StartProgram(const std::wstring &path, const std::wstring &arguments) override;
    void StartNotificationService() override { ++serviceStarts; }

    // Registrations in order; nothing for a cancellation.
    std::vector<std::optional<SYSTEMTIME>> registrations;
    std::vector<std::wstring> registeredApps;
    std::vector<Notification> notifications;
    std::vector<Start> starts;
    std::vector<std::wstring> handled;
    int serviceStarts = 0;
    // Events in order: "register", "cancel", "notify", "start", "handle".
    std::vector<std::string> events;
    bool failRegistration = false;
    bool failNotification = false;
    bool failStart = false;
    bool failHandle = false;
};

// "YYYY-MM-DD hh:mm" of a registered time, "cancel" for a cancellation.
std::string Registered(const std::optional<SYSTEMTIME> &time);
