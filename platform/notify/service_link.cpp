#include "service_link.h"
#include "notification_store.h"

#include <string>

namespace {
constexpr DWORD kStartWaitMs = 10000;
constexpr DWORD kStartPollMs = 20;

// Starts \Windows\NotifyService.exe without waiting for it; the caller owns the handles.
bool LaunchNotifyService(PROCESS_INFORMATION *started)
{
    std::wstring commandLine = std::wstring(L"\"") + kNotifyServicePath + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    // Detached: the service outlives the program that happened to start it.
    return CreateProcessW(kNotifyServicePath, commandLine.data(), nullptr, nullptr, FALSE,
                          DETACHED_PROCESS, nullptr, nullptr, &startup, started) != FALSE;
}

} // namespace

bool NotifyServiceRunning()
{
    HANDLE running = OpenMutexW(SYNCHRONIZE, FALSE, kNotifyServiceRunningName);
    if (!running)
        return false;
    CloseHandle(running);
    return true;
}

bool WakeNotifyService()
{
    HANDLE wake = OpenEventW(EVENT_MODIFY_STATE, FALSE, kNotifyServiceWakeName);
    if (!wake)
        return false;
    bool woken = SetEvent(wake) != FALSE;
    CloseHandle(wake);
    return woken && NotifyServiceRunning();
}

bool StartNotifyService()
{
    PROCESS_INFORMATION started{};
    if (!LaunchNotifyService(&started))
        return false;
    CloseHandle(started.hThread);
    // Wait until it runs, so that a stop right after this call finds it. A service that ends
    // at once has found another one running.
    DWORD begin = GetTickCount();
    bool running = NotifyServiceRunning();
    while (!running && GetTickCount() - begin < kStartWaitMs &&
           WaitForSingleObject(started.hProcess, kStartPollMs) == WAIT_TIMEOUT)
        running = NotifyServiceRunning();
    CloseHandle(started.hProcess);
    return running || NotifyServiceRunning();
}

bool StartNotifyServiceUnlessRunning()
{
    if (NotifyServiceRunning())
        return true;
    PROCESS_INFORMATION started{};
    if (!LaunchNotifyService(&started))
        return false;
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return true;
}

bool NotifyServiceTakes(DWORD change)
{
    if (change == 0 || (!WakeNotifyService() && !StartNotifyService()))
        return false;
    DWORD begin = GetTickCount();
    while (!StoreChangeSeen(change)) {
        if (GetTickCount() - begin >= kStartWaitMs)
            return false;
        // A service that was ending when it was woken is replaced.
        if (!NotifyServiceRunning() && !StartNotifyService())
            return false;
        Sleep(kStartPollMs);
    }
    return true;
}

bool StopNotifyService(DWORD timeLimitMs)
{
    HANDLE running = OpenMutexW(SYNCHRONIZE, FALSE, kNotifyServiceRunningName);
    if (!running)
        return true;
    HANDLE stop = OpenEventW(EVENT_MODIFY_STATE, FALSE, kNotifyServiceStopName);
    bool asked = stop && SetEvent(stop);
    if (stop)
        CloseHandle(stop);
    // The service holds the mutex for its whole run, so getting it means the service has ended.
    DWORD waited = asked ? WaitForSingleObject(running, timeLimitMs) : WAIT_FAILED;
    bool stopped = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    if (stopped)
        ReleaseMutex(running);
    CloseHandle(running);
    return stopped;
}
