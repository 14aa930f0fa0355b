#include "system_services.h"
#include "service_link.h"

BOOL AlarmServices::RunAppAtTime(const wchar_t *appName, const SYSTEMTIME *time)
{
    return CeRunAppAtTime(appName, time);
}

HANDLE AlarmServices::SetUserNotification(const wchar_t *appName, const SYSTEMTIME &time,
                                          const CE_USER_NOTIFICATION &request)
{
    return CeSetUserNotification(nullptr, appName, &time, &request);
}

BOOL AlarmServices::HandleAppNotifications(const wchar_t *appName)
{
    return CeHandleAppNotifications(appName);
}

BOOL AlarmServices::StartProgram(const std::wstring &path, const std::wstring &arguments)
{
    // The started program reads exactly the arguments after its quoted path.
    std::wstring line = L"\"" + path + L"\"";
    if (!arguments.empty())
        line += L" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION started{};
    // A bare file name is found the way the device finds it, in the system folders too.
    const wchar_t *application = path.find_first_of(L"\\/:") == std::wstring::npos ? nullptr
                                                                                      : path.c_str();
    if (!CreateProcessW(application, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &started))
        return FALSE;
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return TRUE;
}

void AlarmServices::StartNotificationService()
{
    StartNotifyServiceUnlessRunning();
}

AlarmServices &SystemAlarmServices()
{
    static AlarmServices services;
    return services;
}
