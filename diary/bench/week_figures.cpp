/*
 * Starts the diary, its floor program and Wine's notepad afresh in turns, times each through what
 * it draws, and prints the medians and the table rows. Each turn puts the diary's milliseconds and
 * its rival's into a Pair, which also keeps that turn's ratio. The diary finds its day files
 * through the install-location file, so the caller must have pointed that at the filled folder
 * before the week figures are taken; the floor gets the folder and the day on its command line.
 * The largest-file measurement points the location file at a folder of its own.
 */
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
constexpr WPARAM kPreviousWeek = 40021;
// The longest day a pane shows whole: a longer file is shown cut, with a message.
constexpr size_t kPaneCharacters = 30000;

// Figures of paired runs, one entry a turn in all three lists. The ratio is taken within the turn,
// so that load common to both runs largely cancels: 120 ms against 100 ms in one turn and 180
// against 150 in a slower one both give 1.2.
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
        PrintRatioRow(what, Median(ours), floorName, Median(floor), ratios, target);
    }
};

// Milliseconds of one week change, each drawn before the next: the median of kDrawnChanges.
double DrawnWeekChangeMs(HWND window)
{
    std::vector<double> each;
    for (int change = 0; change < kDrawnChanges; ++change) {
        // The clock spans the sending and the drawing: SendMessageW returns when the command is
        // handled, which may be before the window is painted.
        double begin = Seconds();
        SendMessageW(window, WM_COMMAND, kNextWeek, 0);
        WaitUntilDrawn(window);
        each.push_back((Seconds() - begin) * 1000);
    }
    return Median(each);
}

// Milliseconds of the change into the week shown at the start, from the week before, drawn.
double IntoWeekMs(HWND window)
{
    // The step back is drawn to its end before the clock starts; otherwise its painting would be
    // counted in the step forward.
    SendMessageW(window, WM_COMMAND, kPreviousWeek, 0);
    WaitUntilDrawn(window);
    double begin = Seconds();
    SendMessageW(window, WM_COMMAND, kNextWeek, 0);
    WaitUntilDrawn(window);
    return (Seconds() - begin) * 1000;
}

// Starts the program, waits for its window with the title (any when null), lets work time it,
// and stops it; the figure is negative when the program showed no window.
template <typename Work>
double Timed(const std::wstring &program, const std::wstring &commandLine,
             const wchar_t *className, const wchar_t *title, Work work)
{
    PROCESS_INFORMATION started{};
    if (!StartDeviceProgram(program, commandLine, &started))
        return -1;
    HWND window = WaitForWindow(started.dwProcessId, className, title);
    double ms = -1;
    if (window) {
        // The start-up's drawing is finished first, so that it does not leak into what work times.
        WaitUntilDrawn(window);
        ms = work(window);
    }
    StopProgram(started, window);
    return ms;
}

// The device's today, weeksBack weeks ago, as the floor takes it: yyyymmdd.
std::wstring DeviceDay(int weeksBack)
{
    SYSTEMTIME now;
    GetDeviceLocalTime(&now);
    FILETIME time;
    SystemTimeToFileTime(&now, &time);
    // FILETIME counts steps of 100 ns, 864000000000 to a day. Subtracting there carries over month
    // and year ends: one week back from 3 March 2026 gives 20260224.
    ULARGE_INTEGER ticks{{time.dwLowDateTime, time.dwHighDateTime}};
    ticks.QuadPart -= 7ULL * weeksBack * 864000000000ULL;
    time = {ticks.LowPart, ticks.HighPart};
    SYSTEMTIME day;
    FileTimeToSystemTime(&time, &day);
    wchar_t digits[16];
    swprintf(digits, 16, L"%04d%02d%02d", day.wYear, day.wMonth, day.wDay);
    return digits;
}

} // namespace

void MeasureWeekAgainstFloor(const std::wstring &diary, const std::wstring &daysFolder,
                             int yearsOfEntries)
{
    std::wstring floor = ProgramBesideThis(L"week_floor.exe");
    std::wstring title = TodayTitle();
    std::wstring shown = L"\"" + daysFolder + L"\" " + DeviceDay(0);
    // Ten years are 520 whole weeks, or 3640 days, so the weekday stays the same and the twenty
    // steps forward that follow remain within the years of entries.
    std::wstring yearsBack = L"\"" + daysFolder + L"\" " + DeviceDay(52 * yearsOfEntries);
    Pair start, startWithBar, change, changeWithBar;
    std::vector<double> notepad;
    for (int turn = 0; turn < kTurns; ++turn) {
        double diaryStart = TimeToWindow(diary, L"", kDiaryClass, title.c_str()) * 1000;
        start.Add(diaryStart, TimeToWindow(floor, shown, kFloorClass, title.c_str()) * 1000);
        // The same diary start is set against both floors, so the two rows differ in the floor
        // alone.
        startWithBar.Add(diaryStart,
                         TimeToWindow(floor, shown + L" bar", kFloorClass, title.c_str()) * 1000);
        notepad.push_back(TimeToWindow(kNotepad, L"", L"Notepad", nullptr) * 1000);
        // The diary opens on today's week and has to be led back by commands. This happens before
        // DrawnWeekChangeMs starts its clock, so the way back is not timed.
        double diaryChange = Timed(diary, L"", kDiaryClass, title.c_str(), [&](HWND window) {
            for (int year = 0; year < yearsOfEntries; ++year)
                SendMessageW(window, WM_COMMAND, kPreviousYear, 0);
            WaitUntilDrawn(window);
            return DrawnWeekChangeMs(window);
        });
        // No title is asked for here, because the floor is opened on a day years back rather than
        // on today.
        change.Add(diaryChange, Timed(floor, yearsBack, kFloorClass, nullptr, DrawnWeekChangeMs));
        changeWithBar.Add(diaryChange, Timed(floor, yearsBack + L" bar", kFloorClass, nullptr,
                                             DrawnWeekChangeMs));
    }
    std::printf("diary start to its first week drawn: %.1f ms; the same 32 windows alone %.1f ms, "
                "with the command bar's toolbars %.1f ms; Wine's notepad "
                "%.1f ms\n",
                Median(start.ours), Median(start.floor), Median(startWithBar.floor),
                Median(notepad));
    std::printf("a week change drawn, %d years back: %.1f ms; the same 32 windows alone %.1f ms, "
                "with the command bar's toolbars %.1f ms (medians of %d turns)\n",
                yearsOfEntries, Median(change.ours), Median(change.floor),
                Median(changeWithBar.floor), kTurns);
    // The heading is printed here and not with the largest-file rows, which therefore have to
    // follow this measurement.
    PrintTableHeading();
    start.PrintRow("Diary start to its first week drawn", "the same 32 windows", 1.2);
    startWithBar.PrintRow("  the same, against the floor with the command bar's platform parts",
                          "32 windows + toolbars", 1.2);
    change.PrintRow("Week change drawn (10 years of entries)", "the same 32 windows", 1.1);
    changeWithBar.PrintRow("  the same, against the floor with the command bar's platform parts",
                           "32 windows + toolbars", 1.1);
}

void MeasureLargeDayFile(const std::wstring &diary, const std::wstring &largeDataFolder)
{
    SYSTEMTIME now;
    GetDeviceLocalTime(&now);
    wchar_t name[32];
    swprintf(name, 32, L"\\%04d%02d%02d.dat", now.wYear, now.wMonth, now.wDay);
    std::wstring days = L"C:" + largeDataFolder + L"\\DailyData";
    std::wstring path = days + name;
    const std::wstring line = L"12:30 会議（第二会議室）の議事録、来週までに清書すること\r\n";
    std::wstring text;
    // The limit counts characters before the conversion to Shift-JIS, line ends included. A line
    // has 33, so 909 lines fit, 29997 characters, and one more would pass 30000.
    while (text.size() + line.size() <= kPaneCharacters)
        text += line;
    std::string savedLocation;
    bool hadLocation = ReadFileBytes(kLocationFile, &savedLocation);
    // The order matters: the location file is redirected after the folder and the day file have
    // been written, since a failure earlier in the chain skips the rest.
    if (!CreateFolderPath(days) || !WriteFileBytes(path, ToShiftJis(text)) ||
        !WriteFileBytes(kLocationFile, ToShiftJis(largeDataFolder) + "\r\n")) {
        std::printf("could not write the longest day file\n");
        return;
    }
    Pair week, into;
    std::wstring title = TodayTitle();
    for (int turn = 0; turn < 3; ++turn) {
        // One notepad run a turn serves as the floor of both pairs, which is why its median is
        // printed once below.
        double notepad = TimeToWindow(kNotepad, L"\"" + path + L"\"", L"Notepad", nullptr) * 1000;
        week.Add(TimeToWindow(diary, L"", kDiaryClass, title.c_str()) * 1000, notepad);
        into.Add(Timed(diary, L"", kDiaryClass, title.c_str(), IntoWeekMs), notepad);
    }
    // Put back after the last diary start, as each start in the loop has to find the large folder.
    if (hadLocation)
        WriteFileBytes(kLocationFile, savedLocation);
    std::printf("the longest day a pane holds: the diary's start to its week drawn %.1f ms, the change into "
                "its week drawn %.1f ms; Wine's notepad opening the file %.1f ms (medians of 3 "
                "turns)\n",
                Median(week.ours), Median(into.ours), Median(week.floor));
    week.PrintRow("Week of the longest day a pane holds, from the start", "Wine's notepad opening it", 1.5);
    into.PrintRow("  the change into that week", "Wine's notepad opening it", 1.5);
}
