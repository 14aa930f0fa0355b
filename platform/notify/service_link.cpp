#include "service_link.h"
#include "notification_store.h"

#include <string>
#include <vector>

namespace {
constexpr DWORD kStartWaitMs = 10000;
constexpr DWORD kStartPollMs = 20;

// Starts \Windows\NotifyService.exe without waiting for it; the caller owns the handles.
// Detached, as the service outlives the program that happened to start it, and with its
// standard handles on NUL and no other handle of the starter: otherwise it would hold open
// the output of whoever started that program, and a script reading it to its end would wait
// until the service stopped.
bool LaunchNotifyService(PROCESS_INFORMATION *started)
{
    SECURITY_ATTRIBUTES inheritable{sizeof(inheritable), nullptr, TRUE};
    HANDLE nul = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE, &inheritable, OPEN_EXISTING, 0,
                             nullptr);
    if (nul == INVALID_HANDLE_VALUE)
        return false;
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<BYTE> attributes(size);
    auto *list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
    bool launched = false;
    if (InitializeProcThreadAttributeList(list, 1, 0, &size)) {
        if (UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, &nul, sizeof(nul),
                                      nullptr, nullptr)) {
            STARTUPINFOEXW startup{};
            startup.StartupInfo.cb = sizeof(startup);
            startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
            startup.StartupInfo.hStdInput = nul;
            startup.StartupInfo.hStdOutput = nul;
            startup.StartupInfo.hStdError = nul;
            startup.lpAttributeList = list;
            std::wstring commandLine = std::wstring(L"\"") + kNotifyServicePath + L"\"";
            launched = CreateProcessW(kNotifyServicePath, commandLine.data(), nullptr, nullptr,
                                      TRUE,
                                      DETACHED_PROCESS | CREATE_NEW_PROCESS_GROUP |
                                          EXTENDED_STARTUPINFO_PRESENT,
                                      nullptr, nullptr, &startup.StartupInfo, started) != FALSE;
        }
        DeleteProcThreadAttributeList(list);
    }
    CloseHandle(nul);
    return launched;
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
