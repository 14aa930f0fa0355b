#include "week_figures.h"
#include "bench_programs.h"

#include "bench_clock.h"
#include "bench_table.h"
#include "device_clock.h"
#include "device_testing.h"

#include <cstdio>
#include <vector>

namespace {

const std::wstring kNotepad = L"C:\\windows\\notepad.exe";
const std::wstring kLocationFile = L"C:\\windows\\voruroru.txt";
constexpr wchar_t kDiaryClass[] = L"VemoDialy";
constexpr wchar_t kFloorClass[] = L"WeekFloor";
constexpr int kTurns = 5;
constexpr int kDrawnChanges = 20;
constexpr WPARAM kNextWeek = 40020;
constexpr WPARAM kPreviousYear = 40019;
constexpr size_t kLargeFileBytes = 5 * 1024 * 1024;

struct Pair {
    std::vector<double> ours, floor, ratios;
    void Add(double oursMs, double floorMs)
    {
        ours.push_back(oursMs);
        floor.push_back(floorMs);
        ratios.push_back(oursMs / floorMs);
    }
    void PrintRow(const char *what, const char *floorName, double target) const
    {
        PrintRatioRow(what, Median(ours), floorName, Median(floor), Median(ratios), target);
    }
};

// Milliseconds of one week change, each drawn before the next: the median of kDrawnChanges.
double DrawnWeekChangeMs(HWND window)
{
    std::vector<double> each;
    for (int change = 0; change < kDrawnChanges; ++change) {
        double begin = Seconds();
        SendMessageW(window, WM_COMMAND, kNextWeek, 0);
        WaitUntilDrawn(window);
        each.push_back((Seconds() - begin) * 1000);
    }
    return Median(each);
}

// Starts the program, waits for its window with the title (any when null), lets goBack bring
// it to a week with entries, and times its week changes there; negative when it showed none.
template <typename GoBack>
double WeekChangeMs(const std::wstring &program, const std::wstring &commandLine,
                    const wchar_t *className, const wchar_t *title, GoBack goBack)
{
    PROCESS_INFORMATION started{};
    if (!StartDeviceProgram(program, commandLine, &started))
        return -1;
    HWND window = WaitForWindow(started.dwProcessId, className, title);
    double ms = -1;
    if (window) {
        goBack(window);
        WaitUntilDrawn(window);
        ms = DrawnWeekChangeMs(window);
    }
    StopProgram(started, window);
    return ms;
}

} // namespace

void MeasureWeekAgainstFloor(const std::wstring &diary, const std::wstring &daysFolder,
                             int yearsOfEntries)
{
    std::wstring floor = ProgramBesideThis(L"week_floor.exe");
    std::wstring title = TodayTitle();
    Pair start, change;
    std::vector<double> notepad;
    for (int turn = 0; turn < kTurns; ++turn) {
        start.Add(TimeToWindow(diary, L"", kDiaryClass, title.c_str()) * 1000,
                  TimeToWindow(floor, L"\"" + daysFolder + L"\"", kFloorClass, title.c_str()) * 1000);
        notepad.push_back(TimeToWindow(kNotepad, L"", L"Notepad", nullptr) * 1000);
        double diaryMs = WeekChangeMs(diary, L"", kDiaryClass, title.c_str(), [&](HWND window) {
            for (int year = 0; year < yearsOfEntries; ++year)
                SendMessageW(window, WM_COMMAND, kPreviousYear, 0);
        });
        std::wstring weeksBack = std::to_wstring(52 * yearsOfEntries);
        double floorMs = WeekChangeMs(floor, L"\"" + daysFolder + L"\" " + weeksBack, kFloorClass,
                                      nullptr, [](HWND) {});
        change.Add(diaryMs, floorMs);
    }
    std::printf("diary start to its first week drawn: %.1f ms, the same 32 windows alone %.1f ms, "
                "Wine's notepad %.1f ms; a week change drawn, %d years back: %.1f ms, the same 32 "
                "windows alone %.1f ms (medians of %d turns)\n",
                Median(start.ours), Median(start.floor), Median(notepad), yearsOfEntries,
                Median(change.ours), Median(change.floor), kTurns);
    PrintTableHeading();
    start.PrintRow("Diary start to its first week drawn", "the same 32 windows", 1.2);
    change.PrintRow("Week change drawn (10 years of entries)", "the same 32 windows", 1.2);
}

void MeasureLargeDayFile(const std::wstring &diary, const std::wstring &largeDataFolder)
{
    SYSTEMTIME now;
    GetDeviceLocalTime(&now);
    wchar_t name[32];
    swprintf(name, 32, L"\\%04d%02d%02d.dat", now.wYear, now.wMonth, now.wDay);
    std::wstring days = L"C:" + largeDataFolder + L"\\DailyData";
    std::wstring path = days + name;
    std::string line = ToShiftJis(L"12:30 会議（第二会議室）の議事録、来週までに清書すること\r\n");
    std::string text;
    while (text.size() + line.size() <= kLargeFileBytes)
        text += line;
    std::string savedLocation;
    bool hadLocation = ReadFileBytes(kLocationFile, &savedLocation);
    if (!CreateFolderPath(days) || !WriteFileBytes(path, text) ||
        !WriteFileBytes(kLocationFile, ToShiftJis(largeDataFolder) + "\r\n")) {
        std::printf("could not write the 5 MB day file\n");
        return;
    }
    Pair week;
    std::wstring title = TodayTitle();
    for (int turn = 0; turn < 3; ++turn)
        week.Add(TimeToWindow(diary, L"", kDiaryClass, title.c_str()) * 1000,
                 TimeToWindow(kNotepad, L"\"" + path + L"\"", L"Notepad", nullptr) * 1000);
    if (hadLocation)
        WriteFileBytes(kLocationFile, savedLocation);
    std::printf("a 5 MB day file: the diary's start to its week drawn %.1f ms, Wine's notepad "
                "opening the file %.1f ms (medians of 3 turns)\n",
                Median(week.ours), Median(week.floor));
    week.PrintRow("Week of a 5 MB day file, from the start", "Wine's notepad opening it", 1.5);
}
