// Month steps of the calendar and the month view as the user sees them: each step is timed
// until the drawing it causes is done, next to a week change timed the same way; the month
// view and its floor program are open side by side and stepped in turns, so that a change in
// the machine's load falls on both.
#include "month_step_bench.h"

#include "bench_clock.h"
#include "bench_programs.h"
#include "bench_table.h"
#include "device_testing.h"

#include <algorithm>
#include <cwchar>
#include <vector>

namespace {

constexpr int kStepsEachWay = 6;
constexpr int kTurns = 9;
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

// Opens a tool of the diary; null when it did not open.
HWND OpenTool(DWORD diaryProcess, HWND diaryWindow, int command)
{
    PostMessageW(diaryWindow, WM_COMMAND, command, 0);
    return WaitForProcessWindow(diaryProcess, L"#32770", nullptr, 30000);
}

void CloseTool(HWND diaryWindow, HWND dialog)
{
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    for (int i = 0; i < 1000 && IsWindow(dialog); ++i)
        Sleep(5);
    SendMessageW(diaryWindow, WM_NULL, 0, 0);
}

// Opens a tool of the diary, steps it and closes it again; negative when it did not open.
double ToolStep(DWORD diaryProcess, HWND diaryWindow, int command, const Step &back, const Step &forward)
{
    HWND dialog = OpenTool(diaryProcess, diaryWindow, command);
    if (!dialog)
        return -1;
    double step = MedianStep(dialog, back, forward);
    CloseTool(diaryWindow, dialog);
    return step;
}

// The month view covers the main window's client area.
SIZE MonthViewSize(HWND diaryWindow)
{
    RECT client;
    GetClientRect(diaryWindow, &client);
    return {client.right, client.bottom};
}

// The window to be stepped next is put on top of the other and drawn whole, untimed, so that
// neither is stepped while partly hidden.
double TurnStep(HWND window)
{
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SendMessageW(window, WM_NULL, 0, 0);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    SendMessageW(window, WM_NULL, 0, 0);
    return MedianStep(window, {kMonthViewPrevious, 0}, {kMonthViewNext, 0});
}

// The month view and its floor, both open over the same day files, stepped turn by turn.
void MonthViewAgainstFloor(HWND view, const std::wstring &dayFolder, SIZE size, MonthStepFigures *figures)
{
    wchar_t sizeText[32];
    swprintf(sizeText, std::size(sizeText), L"%ld %ld ", size.cx, size.cy);
    PROCESS_INFORMATION started{};
    if (!StartDeviceProgram(ProgramBesideThis(L"month_view_floor.exe"), sizeText + dayFolder, &started))
        return;
    HWND floor = WaitForProcessWindow(started.dwProcessId, L"MonthViewFloor", nullptr, 30000);
    std::vector<double> ours, floors, ratios;
    for (int turn = 0; floor && turn < kTurns; ++turn) {
        ours.push_back(TurnStep(view));
        floors.push_back(TurnStep(floor));
        ratios.push_back(ours.back() / floors.back());
    }
    if (floor) {
        figures->monthViewStep = Median(ours);
        figures->monthViewFloor = Median(floors);
        PrintRatioRow("Month-view step drawn (10 years of entries)", figures->monthViewStep,
                      "the same windows and files", figures->monthViewFloor, ratios, 1.2);
        PostMessageW(floor, WM_CLOSE, 0, 0);
    }
    if (!WaitForProcessEnd(started.hProcess, 20000, nullptr))
        TerminateProcess(started.hProcess, 1);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
}

} // namespace

MonthStepFigures MeasureMonthSteps(DWORD diaryProcess, HWND diaryWindow, const std::wstring &dayFolder)
{
    MonthStepFigures figures{-1, -1, -1, -1};
    figures.weekChange = MedianStep(diaryWindow, {WM_COMMAND, kPreviousWeek}, {WM_COMMAND, kNextWeek});
    figures.calendarStep = ToolStep(diaryProcess, diaryWindow, 40008, {WM_COMMAND, kCalendarPrevious},
                                    {WM_COMMAND, kCalendarNext});
    if (HWND view = OpenTool(diaryProcess, diaryWindow, 40056)) {
        MonthViewAgainstFloor(view, dayFolder, MonthViewSize(diaryWindow), &figures);
        CloseTool(diaryWindow, view);
    }
    return figures;
}
