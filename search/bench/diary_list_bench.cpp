#include "diary_list_bench.h"
#include "bench_clock.h"
#include "bench_table.h"
#include "diary_corpus.h"
#include "search_string.h"

#include "device_testing.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const std::wstring kDiary = L"C:\\Voredod\\Davrelo.exe";
const std::wstring kLocationFile = L"C:\\windows\\voruroru.txt";
constexpr int kSearchTextDays = 500;
constexpr int kRuns = 15;
constexpr int kSearchCommand = 40050;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Polls every 10 ms: finely enough for the figure, and seldom enough not to slow the diary, whose
// file calls go through the same window server.
HWND WaitForWindow(const wchar_t *className, const wchar_t *title)
{
    for (double limit = Seconds() + 60; Seconds() < limit; Sleep(10)) {
        HWND found = FindWindowW(className, title);
        if (found && IsWindowVisible(found))
            return found;
    }
    return nullptr;
}

// The text field with the focus in the diary's thread.
HWND FocusedField(DWORD threadId)
{
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    return GetGUIThreadInfo(threadId, &info) ? info.hwndFocus : nullptr;
}

struct DiaryRun {
    PROCESS_INFORMATION started{};
    HWND window = nullptr;
};

// Starts the diary on the data folder and selects the search text typed into today's pane.
bool StartDiary(const std::wstring &dataFolder, DiaryRun *run)
{
    if (!WriteFileBytes(kLocationFile, ToShiftJis(dataFolder) + "\r\n") ||
        !StartDeviceProgram(kDiary, L"", &run->started))
        return false;
    run->window = WaitForWindow(L"VemoDialy", nullptr);
    for (int wait = 0; run->window && wait < 200 && WindowText(run->window).empty(); ++wait)
        Sleep(10);
    HWND field = run->window ? FocusedField(run->started.dwThreadId) : nullptr;
    if (!field)
        return false;
    std::wstring text = std::wstring(L"倉庫の") + kCorpusSearchText;
    SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageW(field, EM_SETMODIFY, TRUE, 0);
    SendMessageW(field, EM_SETSEL, 3, static_cast<LPARAM>(text.size()));
    return true;
}

void StopDiary(DiaryRun &run)
{
    if (run.window)
        PostMessageW(run.window, WM_CLOSE, 0, 0);
    if (run.started.hProcess) {
        if (!WaitForProcessEnd(run.started.hProcess, 20000, nullptr))
            TerminateProcess(run.started.hProcess, 1);
        CloseHandle(run.started.hThread);
        CloseHandle(run.started.hProcess);
    }
}

// Returns once the diary has handled what was sent to it before and has drawn its windows.
void WaitUntilDrawn(const DiaryRun &run, HWND list)
{
    SendMessageW(run.window, WM_NULL, 0, 0);
    if (list)
        UpdateWindow(list);
    UpdateWindow(run.window);
    SendMessageW(run.window, WM_NULL, 0, 0);
}

// Seconds from the command to the list shown and drawn, with the number of its rows; and the
// seconds from the list's close to the week drawn again.
double DiarySearchSeconds(const DiaryRun &run, int *rows, double *closeSeconds = nullptr)
{
    double start = Seconds();
    PostMessageW(run.window, WM_COMMAND, kSearchCommand, 0);
    HWND list = WaitForWindow(L"#32770", L"検索結果");
    if (!list)
        return -1;
    WaitUntilDrawn(run, list);
    double elapsed = Seconds() - start;
    *rows = static_cast<int>(SendMessageW(GetDlgItem(list, 302), LVM_GETITEMCOUNT, 0, 0));
    double closing = Seconds();
    SendMessageW(list, WM_COMMAND, IDCANCEL, 0);
    WaitUntilDrawn(run, nullptr);
    if (closeSeconds)
        *closeSeconds = Seconds() - closing;
    // The progress window's activation of one turn must not land on the next.
    Sleep(300);
    return elapsed;
}

// The library loaded, called and unloaded as the diary does it.
double LibrarySearchSeconds(const std::wstring &dataFolder, int *result)
{
    std::wstring folder = dataFolder + L"\\DailyData";
    std::wstring resultPath = dataFolder + L"\\SearchResult.txt";
    std::wstring errorPath = dataFolder + L"\\SearchError.txt";
    SearchOptions options = {L"*.dat", folder.c_str(), kCompareCaseSensitive, 1, kTextAnsi, 1};
    double start = Seconds();
    HMODULE library = LoadLibraryW(L"\\Windows\\SearchString.DLL");
    auto search = library ? reinterpret_cast<SearchStringFunction>(reinterpret_cast<void *>(
                                GetProcAddress(library, "SearchString")))
                          : nullptr;
    *result = search ? search(kCorpusSearchText, &options, resultPath.c_str(), errorPath.c_str()) : -1;
    if (library)
        FreeLibrary(library);
    return Seconds() - start;
}

} // namespace

// Closing the result list of a search that finds the text on 20 000 days, until the week is
// drawn again.
void MeasureLongListClose(const std::wstring &root, const std::wstring &deviceRoot)
{
    constexpr int kDays = 20000;
    std::wstring dataFolder = root + L"\\diary20000";
    std::wstring days = dataFolder + L"\\DailyData";
    if (GetFileAttributesW(days.c_str()) == INVALID_FILE_ATTRIBUTES) {
        if (!CreateFolderPath(days))
            return;
        std::string text = ToShiftJis(std::wstring(L"倉庫の") + kCorpusSearchText + L"\r\n");
        SYSTEMTIME first = MakeLocalTime(1993, 1, 1);
        FILETIME time;
        SystemTimeToFileTime(&first, &time);
        ULARGE_INTEGER day{{time.dwLowDateTime, time.dwHighDateTime}};
        for (int i = 0; i < kDays; ++i, day.QuadPart += 864000000000ULL) {
            FILETIME at{day.LowPart, day.HighPart};
            SYSTEMTIME date;
            FileTimeToSystemTime(&at, &date);
            wchar_t name[32];
            swprintf(name, 32, L"\\%04d%02d%02d.dat", date.wYear, date.wMonth, date.wDay);
            if (!WriteFileBytes(days + name, text))
                return;
        }
    }
    DiaryRun run;
    std::vector<double> opens, closes;
    int rows = 0;
    if (StartDiary(deviceRoot + L"\\diary20000", &run)) {
        for (int turn = 0; turn < 3; ++turn) {
            double close = -1;
            double open = DiarySearchSeconds(run, &rows, &close);
            if (open < 0)
                break;
            opens.push_back(open * 1e3);
            closes.push_back(close * 1e3);
        }
    }
    StopDiary(run);
    if (closes.empty()) {
        std::printf("closing a long result list: the diary did not show its result list\n");
        return;
    }
    std::printf("the result list of %d rows: Ctrl+K to the list drawn (the search of as many "
                "files included) %.1f ms; closing it until the week is drawn again %.1f ms "
                "(medians of %zu)\n", rows, Median(opens), Median(closes), closes.size());
    PrintLimitRow("Closing a result list of 20 000 rows", Median(closes), 100);
}

void MeasureDiaryList(const std::wstring &root)
{
    // The diary's data folder is named without the drive, as the install-location file has it.
    std::wstring dataFolder = root + L"\\diary500";
    std::wstring days = dataFolder + L"\\DailyData";
    if (GetFileAttributesW(days.c_str()) == INVALID_FILE_ATTRIBUTES &&
        (!CreateFolderPath(days) || WriteDiaryYears(days, kSearchTextDays) == 0)) {
        std::printf("cannot write the diary's day files in %ls\n", days.c_str());
        return;
    }
    std::string savedLocation;
    bool hadLocation = ReadFileBytes(kLocationFile, &savedLocation);
    DiaryRun run;
    std::vector<double> diaryTimes, libraryTimes;
    int rows = 0, result = -1;
    std::wstring deviceFolder = dataFolder.size() > 2 && dataFolder[1] == L':' ? dataFolder.substr(2) : dataFolder;
    if (StartDiary(deviceFolder, &run) && DiarySearchSeconds(run, &rows) >= 0) { // warms the caches
        for (int turn = 0; turn < kRuns; ++turn) {
            diaryTimes.push_back(DiarySearchSeconds(run, &rows));
            libraryTimes.push_back(LibrarySearchSeconds(dataFolder, &result));
        }
    }
    StopDiary(run);
    MeasureLongListClose(root, deviceFolder.substr(0, deviceFolder.rfind(L'\\')));
    if (hadLocation)
        WriteFileBytes(kLocationFile, savedLocation);
    else
        DeleteFileW(kLocationFile.c_str());
    if (diaryTimes.empty() || *std::min_element(diaryTimes.begin(), diaryTimes.end()) < 0) {
        std::printf("diary search: the diary did not show its result list\n");
        return;
    }
    // Each turn's diary time against the library's next to it, so that a change in the
    // machine's load falls on both.
    std::vector<double> ratios, added;
    for (size_t turn = 0; turn < diaryTimes.size(); ++turn) {
        ratios.push_back(diaryTimes[turn] / libraryTimes[turn]);
        added.push_back(diaryTimes[turn] - libraryTimes[turn]);
    }
    std::printf("diary search over ten years, text on %d days (+ today's pane): Ctrl+K to the list "
                "shown and drawn %.1f ms (%d rows), the library alone %.1f ms (code %d); per turn "
                "the diary adds %.1f%% (%.1f ms); medians of %d turns\n",
                kSearchTextDays, Median(diaryTimes) * 1e3, rows, Median(libraryTimes) * 1e3, result,
                (Median(ratios) - 1) * 100, Median(added) * 1e3, kRuns);
    PrintRatioRow("Search from the diary, Ctrl+K to the list drawn", Median(diaryTimes) * 1e3,
                  "the library alone", Median(libraryTimes) * 1e3, ratios, 1.05);
}
