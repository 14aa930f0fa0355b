/*
 * Times a program by starting it, polling for its window, waiting for the drawing and reading the
 * clock before the program is stopped, so that closing it adds nothing to the figure.
 */
#include "bench_programs.h"

#include "bench_clock.h"
#include "device_clock.h"
#include "device_testing.h"

#include <algorithm>
#include <cwchar>

HWND WaitForWindow(DWORD processId, const wchar_t *className, const wchar_t *title)
{
    return WaitForProcessWindow(processId, className, title, 60000, 2);
}

void StopProgram(PROCESS_INFORMATION &started, HWND window)
{
    if (window)
        PostMessageW(window, WM_CLOSE, 0, 0);
    // Without a window there is nothing to ask to close, so the process is ended at once. Both
    // handles are closed below, so started must not be used afterwards.
    if (!window || !WaitForProcessEnd(started.hProcess, 20000, nullptr))
        TerminateProcess(started.hProcess, 1);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
}

void WaitUntilDrawn(HWND window)
{
    SendMessageW(window, WM_NULL, 0, 0);
    UpdateWindow(window);
    SendMessageW(window, WM_NULL, 0, 0);
}

double TimeToWindow(const std::wstring &program, const std::wstring &commandLine,
                    const wchar_t *className, const wchar_t *title)
{
    PROCESS_INFORMATION started{};
    double begin = Seconds();
    if (!StartDeviceProgram(program, commandLine, &started))
        return -1;
    HWND window = WaitForWindow(started.dwProcessId, className, title);
    if (window)
        WaitUntilDrawn(window);
    double elapsed = Seconds() - begin;
    StopProgram(started, window);
    return window ? elapsed : -1;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // The list must not be empty. An even count gives the upper middle value: 4, 1, 3, 2 gives 3.
    return values[values.size() / 2];
}

std::wstring TodayTitle()
{
    SYSTEMTIME now;
    GetDeviceLocalTime(&now);
    wchar_t title[32];
    swprintf(title, 32, L"%d/%d/%02d", now.wMonth, now.wDay, now.wYear % 100);
    return title;
}

std::wstring ProgramBesideThis(const wchar_t *name)
{
    wchar_t self[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self, length);
    // The + 1 keeps the backslash; with none found, npos + 1 wraps to 0 and only name remains.
    return path.substr(0, path.rfind(L'\\') + 1) + name;
}
