// Figures for the diary, each through the paint it causes and beside its floor measured in the
// same run: the start to the first week drawn and a week change over ten years of entries,
// against the same 32 windows alone (bench/week_floor); the week of the longest day file a pane holds (30 000 characters) against
// Wine's notepad opening it; and, as a breakdown, what the platform charges for the day-file
// folder, the start-up step by step, and the calendar's and the month view's month steps with
// their drawing, against the month view's floor (bench/month_view_floor). It ends with its rows
// of the figures table; with "rows" it measures only those.
// Run inside the device environment:  device-run <prefix> diary_bench.exe
// With "show <command> <seconds>" it opens one of the diary's tools over a month of sample
// entries in September 2026 for that long instead, for pictures.
#include "diary_command_bar.h"
#include "diary_fonts.h"
#include "diary_state.h"
#include "data_files.h"
#include "day_file_index.h"
#include "navigation.h"
#include "panes.h"
#include "resource.h"
#include "settings.h"
#include "tools.h"

#include "command_bar.h"

#include "bench_clock.h"
#include "bench_programs.h"
#include "month_step_bench.h"
#include "week_figures.h"
#include "device_clock.h"
#include "device_testing.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The diary measured; "against <program>" measures another build of it in the same run too.
std::wstring diaryProgram = L"C:\\Voredod\\Davrelo.exe";
const std::wstring kLocationFile = L"C:\\windows\\voruroru.txt";
const std::wstring kBenchFolder = L"C:\\tests\\diarybench";
const std::wstring kDataFolder = L"\\tests\\diarybench\\data";
const std::wstring kDaysFolder = L"C:\\tests\\diarybench\\data\\DailyData";
const std::wstring kLargeDataFolder = L"\\tests\\diarybench\\large";
constexpr int kStartRuns = 5;
constexpr int kYearsOfEntries = 10;

// One entry a day and one memo a week for the years up to today.
bool WriteYearsOfEntries(const std::wstring &dataFolder, int years)
{
    std::wstring days = L"C:" + dataFolder + L"\\DailyData";
    if (!CreateFolderPath(days))
        return false;
    SYSTEMTIME now;
    GetDeviceLocalTime(&now);
    FILETIME today;
    SystemTimeToFileTime(&now, &today);
    ULARGE_INTEGER day{{today.dwLowDateTime, today.dwHighDateTime}};
    const ULONGLONG kDay = 864000000000ULL;
    std::string entry = ToShiftJis(L"09:00 打合せ\r\n12:30 会議（第二会議室）\r\n買い物：紙、ペン、封筒\r\n");
    std::string memo = ToShiftJis(L"今週の予定\r\n＊済んだこと\r\n来週へ持ち越し\r\n");
    for (int i = 0; i < 366 * years; ++i, day.QuadPart -= kDay) {
        FILETIME time{day.LowPart, day.HighPart};
        SYSTEMTIME date;
        FileTimeToSystemTime(&time, &date);
        wchar_t name[64];
        swprintf(name, 64, L"\\%04d%02d%02d.dat", date.wYear, date.wMonth, date.wDay);
        if (!WriteFileBytes(days + name, entry))
            return false;
        if (date.wDayOfWeek == 1) {
            swprintf(name, 64, L"\\%04d%02d%02d.dtw", date.wYear, date.wMonth, date.wDay);
            if (!WriteFileBytes(days + name, memo))
                return false;
        }
    }
    return true;
}

// Where the time goes: what the platform charges for the operations a week change and a start
// are made of, measured over the same folder.

constexpr int kCostRuns = 101;

template <typename Operation>
double MedianMs(int runs, Operation operation)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        double begin = Seconds();
        operation(i);
        times.push_back((Seconds() - begin) * 1000);
    }
    return Median(times);
}

int CountListing(const std::wstring &pattern)
{
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                   nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    int count = 0;
    do
        ++count;
    while (FindNextFileW(find, &found));
    FindClose(find);
    return count;
}

void MeasureFolderCosts(const std::wstring &dataFolder)
{
    std::wstring days = L"C:" + dataFolder + L"\\DailyData";
    SYSTEMTIME now;
    GetDeviceLocalTime(&now);
    wchar_t name[64];
    swprintf(name, 64, L"\\%04d%02d%02d.dat", now.wYear, now.wMonth, now.wDay);
    std::wstring present = days + name;
    double missing = MedianMs(kCostRuns, [&](int run) {
        swprintf(name, 64, L"\\1980%04d.dat", run);
        WIN32_FIND_DATAW found;
        HANDLE find = FindFirstFileW((days + name).c_str(), &found);
        if (find != INVALID_HANDLE_VALUE)
            FindClose(find);
    });
    double found = MedianMs(kCostRuns, [&](int) {
        WIN32_FIND_DATAW data;
        HANDLE find = FindFirstFileW(present.c_str(), &data);
        if (find != INVALID_HANDLE_VALUE)
            FindClose(find);
    });
    double openClose = MedianMs(kCostRuns, [&](int) {
        HANDLE file = CreateFileW(present.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
    });
    int files = CountListing(days + L"\\*");
    double whole = MedianMs(11, [&](int) { CountListing(days + L"\\*"); });
    swprintf(name, 64, L"\\%04d*", now.wYear - 1);
    int yearFiles = CountListing(days + name);
    double year = MedianMs(11, [&](int) { CountListing(days + name); });
    std::printf("folder of %d day files: a missing file looked up %.3f ms, an existing one %.3f ms, "
                "opened and closed %.3f ms; listed whole %.2f ms, one year (%d files) %.2f ms\n",
                files, missing, found, openClose, whole, yearFiles, year);
}

// The start-up's steps, timed inside a fresh process of the bench itself, which does what the
// diary's window creation and its first week do, each step on its own.
enum StartStep { kProcess, kWindow, kSettings, kIndex, kCommandBar, kFonts, kPanes, kShown,
                 kFirstWeek, kStepCount };
const char *const kStepNames[kStepCount] = {"process start", "window", "settings", "day-file index",
                                            "command bar", "fonts", "eight panes",
                                            "window shown", "first week drawn"};

// The diary's window without its own handling: the command bar is handed its messages.
LRESULT CALLBACK StepsWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT answer;
    if (CommandBar_ParentMessage(diary.commandBar, message, wParam, lParam, &answer))
        return answer;
    return DefWindowProcW(window, message, wParam, lParam);
}

int RunStartSteps(const wchar_t *resultFile, double processBegin)
{
    double times[kStepCount + 1];
    times[0] = processBegin;
    times[1] = Seconds();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = StepsWindowProc;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = L"DiaryBenchWindow";
    RegisterClassW(&windowClass);
    RECT screen{0, 0, 640, 240};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"", WS_BORDER, 0, 0,
                                  screen.right - screen.left, screen.bottom - screen.top, nullptr,
                                  nullptr, instance, nullptr);
    diary.instance = instance;
    diary.mainWindow = window;
    times[2] = Seconds();
    ReadInstallLocation();
    EnsureDataFolders();
    LoadSettings();
    times[3] = Seconds();
    OpenDayFileIndex();
    times[4] = Seconds();
    CreateDiaryCommandBar(window);
    times[5] = Seconds();
    CreateLabelFonts();
    CreatePaneFont(settings.fontSize, settings.fontFace);
    times[6] = Seconds();
    diary.today = diary.currentDay = LocalDayNumber();
    diary.screenClass = GetSystemMetrics(SM_CXSCREEN) <= 500 ? 1 : 2;
    CreatePanes();
    times[7] = Seconds();
    // As the diary: shown, but first drawn with its first week.
    ShowWindow(window, SW_SHOW);
    times[8] = Seconds();
    ShowWeek(IDM_TODAY, kRefreshNoSave);
    UpdateWindow(window);
    times[9] = Seconds();
    std::string line;
    for (int step = 0; step < kStepCount; ++step)
        line += std::to_string((times[step + 1] - times[step]) * 1000) + " ";
    return WriteFileBytes(resultFile, line) ? 0 : 1;
}

void MeasureStartSteps()
{
    const std::wstring resultFile = kBenchFolder + L"\\steps.txt";
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::vector<double> steps[kStepCount];
    for (int run = 0; run < kStartRuns; ++run) {
        wchar_t commandLine[64];
        swprintf(commandLine, 64, L"steps %.6f", Seconds());
        DWORD exitCode = 1;
        std::string line;
        if (!RunDeviceProgram(self, commandLine + std::wstring(L" ") + resultFile, 60000, &exitCode) ||
            exitCode != 0 || !ReadFileBytes(resultFile, &line)) {
            std::printf("the start-up steps could not be timed\n");
            return;
        }
        const char *next = line.c_str();
        for (std::vector<double> &step : steps) {
            char *end = nullptr;
            step.push_back(std::strtod(next, &end));
            next = end;
        }
    }
    std::printf("start-up steps (median of %d fresh processes):", kStartRuns);
    double total = 0;
    for (int step = 0; step < kStepCount; ++step) {
        double ms = Median(steps[step]);
        total += ms;
        std::printf("%s %s %.1f ms", step == 0 ? "" : ",", kStepNames[step], ms);
    }
    std::printf("; together %.1f ms\n", total);
}

// The calendar's and the month view's month steps with their drawing, next to a week change
// drawn the same way and to the month view's floor.
void MeasureTools()
{
    PROCESS_INFORMATION started{};
    if (!StartDeviceProgram(diaryProgram, L"", &started)) {
        std::printf("the diary did not start\n");
        return;
    }
    HWND window = WaitForWindow(started.dwProcessId, L"VemoDialy", TodayTitle().c_str());
    if (!window) {
        std::printf("the diary showed no week\n");
        StopProgram(started, nullptr);
        return;
    }
    MonthStepFigures steps =
        MeasureMonthSteps(started.dwProcessId, window, L"C:" + kDataFolder + L"\\DailyData");
    std::printf("month steps drawn (medians): month view %.1f ms, its floor %.1f ms (ratio %.2f, "
                "target <= 1.2); calendar %.1f ms; week change drawn %.1f ms\n",
                steps.monthViewStep, steps.monthViewFloor,
                steps.monthViewFloor > 0 ? steps.monthViewStep / steps.monthViewFloor : 0.0,
                steps.calendarStep, steps.weekChange);
    StopProgram(started, window);
}

// Puts back the install-location file as it was (none when savedLocation is null).
void RestoreLocationFile(const std::string *savedLocation)
{
    if (savedLocation)
        WriteFileBytes(kLocationFile, *savedLocation);
    else
        DeleteFileW(kLocationFile.c_str());
}

bool WriteSampleMonth()
{
    std::wstring days = kBenchFolder + L"\\data\\DailyData";
    if (!CreateFolderPath(days))
        return false;
    const struct {
        const wchar_t *name;
        const wchar_t *text;
    } samples[] = {
        {L"20260901", L"09:00 定例会議\r\n防災の日"},
        {L"20260904", L"12:30 昼食会"},
        {L"20260908", L"10:00 歯医者"},
        {L"20260911", L"出張（大阪）\r\n新幹線 8:10"},
        {L"20260916", L"15:00 打合せ\r\n資料の送付"},
        {L"20260919", L"旅行 ～9/23"},
        {L"20260925", L"締め切り"},
        {L"20260929", L"18:00 送別会"},
    };
    for (const auto &sample : samples) {
        if (!WriteFileBytes(days + L"\\" + sample.name + L".dat", ToShiftJis(sample.text)))
            return false;
    }
    return true;
}

// Opens a tool of the diary on 16 September 2026 and leaves it open for the given time. The
// environment's clock and install-location file are put back as soon as the diary has read
// them, so that a picture taken meanwhile and ending the environment leaves neither changed.
int ShowTool(int command, int seconds, const std::string *savedLocation)
{
    SYSTEMTIME shown = MakeLocalTime(2026, 9, 16, 10, 0);
    SetEnvironmentLocalTime(shown);
    PROCESS_INFORMATION started{};
    bool diaryStarted = StartDeviceProgram(diaryProgram, L"", &started);
    HWND window = diaryStarted ? WaitForWindow(started.dwProcessId, L"VemoDialy", L"9/16/26") : nullptr;
    SetEnvironmentClockOffset(0);
    RestoreLocationFile(savedLocation);
    if (window) {
        PostMessageW(window, WM_COMMAND, command, 0);
        Sleep(seconds * 1000);
    }
    if (diaryStarted)
        StopProgram(started, window);
    return window ? 0 : 1;
}

} // namespace

int wmain(int argc, wchar_t **argv)
{
    InstallDiaryTools(DiaryToolTable());
    if (argc == 4 && lstrcmpW(argv[1], L"steps") == 0)
        return RunStartSteps(argv[3], _wtof(argv[2]));
    std::string savedLocation;
    bool hadLocation = ReadFileBytes(kLocationFile, &savedLocation);
    RemoveFolderTree(kBenchFolder);
    bool show = argc == 4 && lstrcmpW(argv[1], L"show") == 0;
    bool written = show ? WriteSampleMonth()
                        : WriteYearsOfEntries(kDataFolder, kYearsOfEntries);
    if (!written ||
        !WriteFileBytes(kLocationFile, ToShiftJis(kDataFolder) + "\r\n")) {
        std::printf("could not prepare the data folder\n");
        return 1;
    }
    if (show) {
        int result = ShowTool(_wtoi(argv[2]), _wtoi(argv[3]), hadLocation ? &savedLocation : nullptr);
        RemoveFolderTree(kBenchFolder);
        return result;
    }
    if (argc != 2 || lstrcmpW(argv[1], L"rows") != 0) {
        MeasureFolderCosts(kDataFolder);
        MeasureStartSteps();
        MeasureTools();
    }
    MeasureWeekAgainstFloor(diaryProgram, kDaysFolder, kYearsOfEntries);
    MeasureLargeDayFile(diaryProgram, kLargeDataFolder);
    if (argc == 3 && lstrcmpW(argv[1], L"against") == 0) {
        std::printf("\nthe other build, %ls, in the same run:\n", argv[2]);
        WriteFileBytes(kLocationFile, ToShiftJis(kDataFolder) + "\r\n");
        MeasureWeekAgainstFloor(argv[2], kDaysFolder, kYearsOfEntries);
        MeasureLargeDayFile(argv[2], kLargeDataFolder);
    }
    RestoreLocationFile(hadLocation ? &savedLocation : nullptr);
    RemoveFolderTree(kBenchFolder);
    return 0;
}
