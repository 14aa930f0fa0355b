// Month steps of the calendar and the month view as the user sees them: each step is timed
// until the drawing it causes is done, next to a week change timed the same way and to the
// same step of the month view's floor program, all in one run.
#include "month_step_bench.h"

#include "bench_clock.h"
#include "device_testing.h"

#include <algorithm>
#include <cwchar>
#include <vector>

namespace {

constexpr int kStepsEachWay = 24;
constexpr UINT kCalendarPrevious = 1017;  // the calendar's "<<" and ">>"
constexpr UINT kCalendarNext = 1018;
constexpr UINT kMonthViewNext = 1035;     // the month view's own messages, which its floor takes too
constexpr UINT kMonthViewPrevious = 1036;
constexpr int kPreviousWeek = 40021;
constexpr int kNextWeek = 40020;

// How a step is asked of a window: a command or a message of its own.
struct Step {
    UINT message;
    WPARAM wParam;
};

// Milliseconds of one step with its drawing: the window is drawn at once, and one more message
// returns only once its thread has finished what the step and the drawing set off.
double TimedStep(HWND window, const Step &step)
{
    double begin = Seconds();
    SendMessageW(window, step.message, step.wParam, 0);
    UpdateWindow(window);
    SendMessageW(window, WM_NULL, 0, 0);
    return (Seconds() - begin) * 1000;
}

// The median of steps back and as many forward again.
double MedianStep(HWND window, const Step &back, const Step &forward)
{
    std::vector<double> times;
    for (const Step &step : {back, forward}) {
        for (int i = 0; i < kStepsEachWay; ++i)
            times.push_back(TimedStep(window, step));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Opens a tool of the diary, steps it and closes it again; negative when it did not open.
double ToolStep(DWORD diaryProcess, HWND diaryWindow, int command, const Step &back, const Step &forward)
{
    PostMessageW(diaryWindow, WM_COMMAND, command, 0);
    HWND dialog = WaitForProcessWindow(diaryProcess, L"#32770", nullptr, 30000);
    if (!dialog)
        return -1;
    double step = MedianStep(dialog, back, forward);
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    for (int i = 0; i < 1000 && IsWindow(dialog); ++i)
        Sleep(5);
    SendMessageW(diaryWindow, WM_NULL, 0, 0);
    return step;
}

// The floor program sits beside the benchmark.
std::wstring FloorProgram()
{
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L'\\') + 1) + L"month_view_floor.exe";
}

// The floor's step, its windows made to the month view's size.
double FloorStep(const SIZE &viewSize, const std::wstring &dayFolder)
{
    wchar_t size[32];
    swprintf(size, std::size(size), L"%ld %ld ", viewSize.cx, viewSize.cy);
    PROCESS_INFORMATION started{};
    if (!StartDeviceProgram(FloorProgram(), size + dayFolder, &started))
        return -1;
    HWND window = WaitForProcessWindow(started.dwProcessId, L"MonthViewFloor", nullptr, 30000);
    double step = window ? MedianStep(window, {kMonthViewPrevious, 0}, {kMonthViewNext, 0}) : -1;
    if (window)
        PostMessageW(window, WM_CLOSE, 0, 0);
    if (!WaitForProcessEnd(started.hProcess, 20000, nullptr))
        TerminateProcess(started.hProcess, 1);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return step;
}

// The month view covers the main window's client area.
SIZE MonthViewSize(HWND diaryWindow)
{
    RECT client;
    GetClientRect(diaryWindow, &client);
    return {client.right, client.bottom};
}

} // namespace

MonthStepFigures MeasureMonthSteps(DWORD diaryProcess, HWND diaryWindow, const std::wstring &dayFolder)
{
    MonthStepFigures figures{};
    figures.weekChange = MedianStep(diaryWindow, {WM_COMMAND, kPreviousWeek}, {WM_COMMAND, kNextWeek});
    figures.calendarStep = ToolStep(diaryProcess, diaryWindow, 40008, {WM_COMMAND, kCalendarPrevious},
                                    {WM_COMMAND, kCalendarNext});
    figures.monthViewStep = ToolStep(diaryProcess, diaryWindow, 40056, {kMonthViewPrevious, 0},
                                     {kMonthViewNext, 0});
    figures.monthViewFloor = FloorStep(MonthViewSize(diaryWindow), dayFolder);
    return figures;
}
