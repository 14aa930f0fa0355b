// Figures for the diary: time from start to the first week shown, against the environment's own
// notepad started the same way; the time of one week change over ten years of entries; and
// opening the calendar and the month view and stepping them by month, against a week change
// measured in the same run.
// Run inside the device environment:  device-run <prefix> diary_bench.exe
// With "show <command> <seconds>" it opens one of the diary's tools over a month of sample
// entries in September 2026 for that long instead, for pictures.
#include "device_clock.h"
#include "device_testing.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const std::wstring kDiary = L"C:\\Voredod\\Davrelo.exe";
const std::wstring kNotepad = L"C:\\windows\\notepad.exe";
const std::wstring kLocationFile = L"C:\\windows\\voruroru.txt";
const std::wstring kBenchFolder = L"C:\\tests\\diarybench";
const std::wstring kDataFolder = L"\\tests\\diarybench\\data";
constexpr int kStartRuns = 5;
constexpr int kWeekChanges = 1000;
constexpr int kYearsOfEntries = 10;

double Seconds()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct Search {
    DWORD processId;
    const wchar_t *className;
    const wchar_t *title;
    HWND found;
};

BOOL CALLBACK Match(HWND window, LPARAM param)
{
    auto *search = reinterpret_cast<Search *>(param);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t text[128];
    if (owner != search->processId || !IsWindowVisible(window))
        return TRUE;
    GetClassNameW(window, text, 128);
    if (lstrcmpW(text, search->className) != 0)
        return TRUE;
    GetWindowTextW(window, text, 128);
    if (search->title && lstrcmpW(text, search->title) != 0)
        return TRUE;
    search->found = window;
    return FALSE;
}

// Polls finely, so that the figure is the program's and not the poll's.
HWND WaitForWindow(DWORD processId, const wchar_t *className, const wchar_t *title)
{
    double limit = Seconds() + 60;
    while (Seconds() < limit) {
        Search search{processId, className, title, nullptr};
        EnumWindows(Match, reinterpret_cast<LPARAM>(&search));
        if (search.found)
            return search.found;
        Sleep(2);
    }
    return nullptr;
}

// Closes the program's window, or ends the program when it has none or does not close.
void StopProgram(PROCESS_INFORMATION &started, HWND window)
{
    if (window)
        PostMessageW(window, WM_CLOSE, 0, 0);
    if (!window || !WaitForProcessEnd(started.hProcess, 20000, nullptr))
        TerminateProcess(started.hProcess, 1);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
}

// Seconds from the start of the process to its window, or a negative value on failure.
double TimeToWindow(const std::wstring &program, const wchar_t *className, const wchar_t *title)
{
    PROCESS_INFORMATION started{};
    double begin = Seconds();
    if (!StartDeviceProgram(program, L"", &started))
        return -1;
    HWND window = WaitForWindow(started.dwProcessId, className, title);
    double elapsed = Seconds() - begin;
    StopProgram(started, window);
    return window ? elapsed : -1;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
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

// One entry a day and one memo a week for the ten years up to today.
bool WriteTenYearsOfEntries()
{
    std::wstring days = kBenchFolder + L"\\data\\DailyData";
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
    for (int i = 0; i < 366 * kYearsOfEntries; ++i, day.QuadPart -= kDay) {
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

void MeasureStart()
{
    std::wstring title = TodayTitle();
    std::vector<double> diary, notepad;
    for (int i = 0; i < kStartRuns; ++i) {
        diary.push_back(TimeToWindow(kDiary, L"VemoDialy", title.c_str()));
        notepad.push_back(TimeToWindow(kNotepad, L"Notepad", nullptr));
    }
    double d = Median(diary), n = Median(notepad);
    std::printf("start to first week shown: diary %.0f ms, notepad %.0f ms (median of %d), ratio %.2f\n",
                d * 1000, n * 1000, kStartRuns, n > 0 ? d / n : 0.0);
}

void MeasureWeekChanges()
{
    PROCESS_INFORMATION started{};
    if (!StartDeviceProgram(kDiary, L"", &started)) {
        std::printf("the diary did not start\n");
        return;
    }
    std::wstring title = TodayTitle();
    HWND window = WaitForWindow(started.dwProcessId, L"VemoDialy", title.c_str());
    if (!window) {
        std::printf("the diary showed no week\n");
        StopProgram(started, nullptr);
        return;
    }
    for (int i = 0; i < kYearsOfEntries; ++i)
        SendMessageW(window, WM_COMMAND, 40019, 0);  // back to the first year of entries
    const int withEntries = 52 * kYearsOfEntries;
    double begin = Seconds(), split = begin;
    for (int i = 0; i < kWeekChanges; ++i) {
        SendMessageW(window, WM_COMMAND, 40020, 0);
        if (i + 1 == withEntries)
            split = Seconds();
    }
    double end = Seconds();
    std::printf("next week x%d: %.2f ms per week change (%.2f ms over %d weeks of entries, "
                "%.2f ms over %d empty weeks)\n",
                kWeekChanges, (end - begin) * 1000 / kWeekChanges,
                (split - begin) * 1000 / withEntries, withEntries,
                (end - split) * 1000 / (kWeekChanges - withEntries), kWeekChanges - withEntries);
    StopProgram(started, window);
}

// Milliseconds per call of step, over count calls.
template <typename Step>
double MillisecondsPer(int count, Step step)
{
    double begin = Seconds();
    for (int i = 0; i < count; ++i)
        step();
    return (Seconds() - begin) * 1000 / count;
}

// Closes a tool dialog and returns once the diary has shown its week again: a message sent
// while the dialog's own loop still runs would be answered from there.
void CloseTool(HWND diaryWindow, HWND dialog)
{
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    double limit = Seconds() + 20;
    while (IsWindow(dialog) && Seconds() < limit)
        Sleep(1);
    SendMessageW(diaryWindow, WM_NULL, 0, 0);
}

// Milliseconds from the command to the tool's window, shown with its first month.
double OpenTool(DWORD processId, HWND diaryWindow, int command, const wchar_t *title, HWND *dialog)
{
    double begin = Seconds();
    PostMessageW(diaryWindow, WM_COMMAND, command, 0);
    *dialog = WaitForWindow(processId, L"#32770", title);
    return *dialog ? (Seconds() - begin) * 1000 : -1;
}

void MeasureTools()
{
    PROCESS_INFORMATION started{};
    if (!StartDeviceProgram(kDiary, L"", &started)) {
        std::printf("the diary did not start\n");
        return;
    }
    HWND window = WaitForWindow(started.dwProcessId, L"VemoDialy", TodayTitle().c_str());
    if (!window) {
        std::printf("the diary showed no week\n");
        StopProgram(started, nullptr);
        return;
    }
    constexpr int kOpens = 10;
    constexpr int kMonthSteps = 12 * kYearsOfEntries;
    double week = MillisecondsPer(52, [&] { SendMessageW(window, WM_COMMAND, 40021, 0); });
    SendMessageW(window, WM_COMMAND, 40022, 0);

    SYSTEMTIME now;
    GetDeviceLocalTime(&now);
    wchar_t calendarTitle[64];
    swprintf(calendarTitle, 64, L"カレンダ（今日は%4d/%2d/%2d）", now.wYear, now.wMonth, now.wDay);
    const struct {
        const char *name;
        int command;
        const wchar_t *title;
        UINT back, forward;  // WM_COMMAND ids of the calendar, or the month view's own messages
        bool asCommand;
    } tools[] = {
        {"calendar", 40008, calendarTitle, 1017, 1018, true},
        {"month view", 40056, nullptr, 1036, 1035, false},
    };
    for (const auto &tool : tools) {
        std::vector<double> opens;
        HWND dialog = nullptr;
        for (int i = 0; i < kOpens; ++i) {
            opens.push_back(OpenTool(started.dwProcessId, window, tool.command, tool.title, &dialog));
            if (!dialog)
                break;
            CloseTool(window, dialog);
        }
        if (!dialog || OpenTool(started.dwProcessId, window, tool.command, tool.title, &dialog) < 0) {
            std::printf("the %s did not open\n", tool.name);
            continue;
        }
        auto step = [&](UINT id) {
            if (tool.asCommand)
                SendMessageW(dialog, WM_COMMAND, id, 0);
            else
                SendMessageW(dialog, id, 0, 0);
        };
        double back = MillisecondsPer(kMonthSteps, [&] { step(tool.back); });
        double forward = MillisecondsPer(kMonthSteps, [&] { step(tool.forward); });
        CloseTool(window, dialog);
        double open = Median(opens);
        std::printf("%s: open %.2f ms (median of %d), previous month %.2f ms, next month %.2f ms "
                    "(x%d each over entries); week change %.2f ms, month step / week change %.2f\n",
                    tool.name, open, kOpens, back, forward, kMonthSteps, week,
                    week > 0 ? (back + forward) / 2 / week : 0.0);
    }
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
    bool diaryStarted = StartDeviceProgram(kDiary, L"", &started);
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
    std::string savedLocation;
    bool hadLocation = ReadFileBytes(kLocationFile, &savedLocation);
    RemoveFolderTree(kBenchFolder);
    bool show = argc == 4 && lstrcmpW(argv[1], L"show") == 0;
    if (!(show ? WriteSampleMonth() : WriteTenYearsOfEntries()) ||
        !WriteFileBytes(kLocationFile, ToShiftJis(kDataFolder) + "\r\n")) {
        std::printf("could not prepare the data folder\n");
        return 1;
    }
    int result = 0;
    if (show) {
        result = ShowTool(_wtoi(argv[2]), _wtoi(argv[3]), hadLocation ? &savedLocation : nullptr);
    } else {
        MeasureStart();
        MeasureWeekChanges();
        MeasureTools();
    }
    RestoreLocationFile(hadLocation ? &savedLocation : nullptr);
    RemoveFolderTree(kBenchFolder);
    return result;
}
