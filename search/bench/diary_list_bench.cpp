#include "diary_list_bench.h"
#include "bench_clock.h"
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

// Seconds from the command to the list shown, with the number of its rows; the list is closed
// again.
double DiarySearchSeconds(const DiaryRun &run, int *rows)
{
    double start = Seconds();
    PostMessageW(run.window, WM_COMMAND, kSearchCommand, 0);
    HWND list = WaitForWindow(L"#32770", L"検索結果");
    double elapsed = Seconds() - start;
    if (!list)
        return -1;
    *rows = static_cast<int>(SendMessageW(GetDlgItem(list, 302), LVM_GETITEMCOUNT, 0, 0));
    SendMessageW(list, WM_COMMAND, IDCANCEL, 0);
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
                "shown %.1f ms (%d rows), the library alone %.1f ms (code %d); per turn the diary "
                "adds %.1f%% (%.1f ms); medians of %d turns\n",
                kSearchTextDays, Median(diaryTimes) * 1e3, rows, Median(libraryTimes) * 1e3, result,
                (Median(ratios) - 1) * 100, Median(added) * 1e3, kRuns);
}
