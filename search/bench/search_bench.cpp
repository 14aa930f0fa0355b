// Times SearchString, through the DLL, against the bare cost of reading the same files (the
// floor program bench/search_floor, which reads in 64 KB pieces):
//   search_bench <corpus folder>
// The corpus (ten years of day files and one 100 MB file) is written on the first run.

#include "bench_clock.h"
#include "bench_table.h"
#include "device_testing.h"
#include "diary_corpus.h"
#include "diary_list_bench.h"
#include "output_files.h"
#include "search_string.h"
#include "text_match.h"
#include "tests/block_feed.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Odd, so that Median has a true middle value. The warm-up run comes on top: BestOf and Measure do
// their work 8 times and keep 7.
constexpr int kRuns = 7;

// Best time of a few runs, after one run that warms the caches.
template <typename Work>
double BestOf(Work work)
{
    work();
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        double start = Seconds();
        work();
        best = std::min(best, Seconds() - start);
    }
    return best;
}

// Matching alone, over bytes already in memory, block by block as the scan does it.
double MatchingSeconds(const std::vector<std::string> &files, const SearchOptions &options)
{
    static SearchPatterns patterns;
    char ansi[64];
    // Given -1, the conversion includes the terminating zero and counts it; the - 1 takes it off
    // again, so that the zero is not searched for as part of the text.
    int length = WideCharToMultiByte(CP_ACP, 0, kCorpusSearchText, -1, ansi, sizeof(ansi), nullptr, nullptr) - 1;
    std::wstring text = kCorpusSearchText;
    std::vector<uint16_t> wide(text.begin(), text.end());
    PrepareSearchPatterns(&patterns, reinterpret_cast<const uint8_t *>(ansi), length, wide.data(),
                          wide.size(), options.compareFlags, options.textModes, options.startRule);
    return BestOf([&] {
        for (const std::string &file : files)
            MatchInBlocks(file, patterns, [](const BlockMatches &) {});
    });
}

// Holds the files that fit mask in memory whole, in the order of the listing; the result is empty
// when nothing fits. Sizes come from the low half of the listed size, so files must stay below 4
// GB.
std::vector<std::string> ReadAll(const std::wstring &folder, const wchar_t *mask)
{
    std::vector<std::string> files;
    WIN32_FIND_DATAW entry;
    HANDLE listing = FindFirstFileW((folder + L"\\" + mask).c_str(), &entry);
    if (listing == INVALID_HANDLE_VALUE)
        return files;
    do {
        HANDLE file = CreateFileW((folder + L"\\" + entry.cFileName).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        std::string bytes(entry.nFileSizeLow, '\0');
        DWORD got = 0;
        if (file != INVALID_HANDLE_VALUE) {
            // The string was sized from the listing; it is cut to what was read, in case the file
            // has become shorter since.
            if (ReadFile(file, bytes.data(), entry.nFileSizeLow, &got, nullptr))
                bytes.resize(got);
            CloseHandle(file);
        }
        files.push_back(bytes);
    } while (FindNextFileW(listing, &entry));
    FindClose(listing);
    return files;
}

// What one update of the path box costs: an edit control's text set and painted.
double PathUpdateSeconds()
{
    HWND box = CreateWindowExW(0, L"EDIT", L"", WS_POPUP | WS_VISIBLE | ES_MULTILINE, 0, 0, 300,
                               60, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!box)
        return 0;
    const int kUpdates = 1000;
    double start = Seconds();
    for (int update = 0; update < kUpdates; ++update) {
        wchar_t path[64];
        swprintf(path, 64, L"\\Voredod\\DailyData\\2002%04d.dat", update);
        SetWindowTextW(box, path);
        // Paints at once. No message loop runs here, so without this call the paint would stay
        // waiting and only the setting of the text would be timed.
        UpdateWindow(box);
    }
    double each = (Seconds() - start) / kUpdates;
    DestroyWindow(box);
    return each;
}

// One PeekMessage for a window with nothing waiting, as the scan does per entry.
double PumpSeconds()
{
    // Never made visible, so no paint message turns up for it during the timed loop.
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    MSG message;
    // Empties the queue of what the window's creation left, so that the timed calls measure a peek
    // that finds nothing.
    while (PeekMessageW(&message, window, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
    const int kPumps = 100000;
    double start = Seconds();
    for (int pump = 0; pump < kPumps; ++pump)
        PeekMessageW(&message, window, 0, 0, PM_REMOVE);
    double each = (Seconds() - start) / kPumps;
    DestroyWindow(window);
    return each;
}

// Writes only what is missing. A day folder or large file that exists is taken as it stands,
// whatever it holds, so it must be deleted to have it written anew.
bool EnsureCorpus(const std::wstring &root, const std::wstring &days,
                  const std::wstring &largeFolder, const std::wstring &large)
{
    // The results go unchecked because the call also fails when the folder is already there; a
    // folder that really cannot be made shows up when the files are written. Only the last level
    // is created, so the parent of root must exist.
    CreateDirectoryW(root.c_str(), nullptr);
    CreateDirectoryW(largeFolder.c_str(), nullptr);
    if (GetFileAttributesW(days.c_str()) == INVALID_FILE_ATTRIBUTES) {
        std::printf("writing ten years of day files...\n");
        if (!CreateDirectoryW(days.c_str(), nullptr) || WriteDiaryYears(days) == 0)
            return false;
    }
    if (GetFileAttributesW(large.c_str()) == INVALID_FILE_ATTRIBUTES) {
        std::printf("writing the large file...\n");
        if (!WriteLargeFile(large))
            return false;
    }
    return true;
}

// The times are in seconds, although Measure collects them in milliseconds.
struct Figures {
    double search;
    double bare;
    // The median of the turns' ratios, not search / bare. With searches of 10, 12, 20 and bare
    // loops of 10, 8, 16 the ratios are 1, 1.5, 1.25, so this is 1.25, while the medians 12 and 10
    // would give 1.2.
    double ratio;
    std::vector<double> ratios; // of each turn
    // The code returned by the last call only.
    int result;
};

// One loop of bench/search_floor over the same files, in milliseconds; negative on failure.
// work: list, open (and close) or read (and close) them.
double FloorMs(const wchar_t *work, const std::wstring &folder, const wchar_t *mask,
               const std::wstring &root)
{
    wchar_t self[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring floor = std::wstring(self, length);
    // The floor program is expected beside this one: C:\bench\search_bench.exe leads to
    // C:\bench\search_floor.exe.
    floor = floor.substr(0, floor.rfind(L'\\') + 1) + L"search_floor.exe";
    std::wstring figures = root + L"\\floor.txt";
    DWORD exitCode = 1;
    std::string text;
    // The floor program hands its time back through the figures file, so starting the process is
    // not part of the figure. The paths are quoted to let them contain spaces.
    if (!RunDeviceProgram(floor, std::wstring(work) + L" \"" + folder + L"\" \"" + mask + L"\" \"" + figures + L"\"",
                          600000, &exitCode) ||
        exitCode != 0 || !ReadFileBytes(figures, &text))
        return -1;
    return std::strtod(text.c_str(), nullptr);
}

// Takes a copy, so the caller's values keep the order of their turns. The values must not be
// empty; with an even count the upper of the two middle ones is returned, as 3 for 1, 2, 3, 4.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The search and the floor's bare loop are timed in turns, so that a change in the machine's
// load falls on both; medians, and the median of the ratios of each turn.
Figures Measure(SearchStringFunction search, const std::wstring &folder, const wchar_t *mask,
                BYTE compareFlags, const std::wstring &root)
{
    std::wstring result = root + L"\\SearchResult.txt";
    std::wstring errors = root + L"\\SearchError.txt";
    SearchOptions options = {mask, folder.c_str(), compareFlags, 1, kTextAnsi, 1};
    std::vector<double> searches, bares, ratios;
    Figures figures{0, 0, 0, {}, 0};
    for (int run = 0; run <= kRuns; ++run) {
        double start = Seconds();
        figures.result = search(kCorpusSearchText, &options, result.c_str(), errors.c_str());
        // Read before the floor program starts, so that its run does not count towards the search.
        double searched = (Seconds() - start) * 1000;
        double bare = FloorMs(L"read", folder, mask, root);
        if (run == 0)
            continue; // warms the caches
        searches.push_back(searched);
        bares.push_back(bare);
        ratios.push_back(searched / bare);
    }
    figures.search = Median(searches) / 1000;
    figures.bare = Median(bares) / 1000;
    figures.ratio = Median(ratios);
    figures.ratios = ratios;
    return figures;
}

// Gives the number of matches, since a result line is written per match and ends in a line feed.
// The path is split at its last backslash to let ReadAll find the one file, with the name as its
// mask; a missing file counts as 0.
unsigned CountLines(const std::wstring &path)
{
    std::vector<std::string> files = ReadAll(path.substr(0, path.rfind(L'\\')),
                                             path.c_str() + path.rfind(L'\\') + 1);
    return files.empty() ? 0 : static_cast<unsigned>(std::count(files[0].begin(), files[0].end(), '\n'));
}

} // namespace

// Returns 2 when the folder argument is missing, 1 when the corpus cannot be written or the
// library cannot be used, and 0 once the measurements have been gone through, whatever their
// figures.
int wmain(int argc, wchar_t **argv)
{
    if (argc < 2) {
        std::printf("usage: search_bench <corpus folder>\n");
        return 2;
    }
    std::wstring root = argv[1];
    std::wstring days = root + L"\\DailyData";
    std::wstring largeFolder = root + L"\\large";
    std::wstring large = largeFolder + L"\\large.dat";
    if (!EnsureCorpus(root, days, largeFolder, large)) {
        std::printf("cannot write the corpus in %ls\n", root.c_str());
        return 1;
    }
    HMODULE library = LoadLibraryW(L"SearchString.DLL");
    auto search = library ? reinterpret_cast<SearchStringFunction>(reinterpret_cast<void *>(
                                GetProcAddress(library, "SearchString")))
                          : nullptr;
    if (!search) {
        std::printf("SearchString.DLL or its export is missing\n");
        return 1;
    }

    // Read ahead of the measurements, for the byte count below and for timing the matching without
    // any file access.
    std::vector<std::string> dayFiles = ReadAll(days, L"*.dat");
    std::vector<std::string> largeFile = ReadAll(largeFolder, L"large.dat");
    unsigned long long dayBytes = 0;
    for (const std::string &file : dayFiles)
        dayBytes += file.size();
    std::printf("ten years: %zu files, %.1f MB; large file: %.0f MB\n", dayFiles.size(),
                dayBytes / 1e6, kLargeFileBytes / 1e6);

    std::vector<std::pair<BYTE, Figures>> rows;
    for (BYTE compareFlags : {BYTE(1), BYTE(0)}) {
        Figures years = Measure(search, days, L"*.dat", compareFlags, root);
        // Must be counted before the next Measure, which has its results written to the same
        // SearchResult.txt.
        unsigned yearLines = CountLines(root + L"\\SearchResult.txt");
        Figures big = Measure(search, largeFolder, L"large.dat", compareFlags, root);
        unsigned bigLines = CountLines(root + L"\\SearchResult.txt");
        std::printf("compareFlags %d (%s)\n", compareFlags,
                    compareFlags ? "case-sensitive, folding" : "ignoring case, folding");
        std::printf("  ten years  SearchString %8.1f ms  bare loop %8.1f ms  ratio %.3f  (%u matches, code %d)\n",
                    years.search * 1e3, years.bare * 1e3, years.ratio, yearLines, years.result);
        // The rate is in decimal megabytes: the large file is 104.9 of them, so a search of 0.05 s
        // shows as 2097 MB/s.
        std::printf("  100 MB     SearchString %8.1f ms  bare loop %8.1f ms  ratio %.3f  %.0f MB/s (bare %.0f MB/s)  (%u matches, code %d)\n",
                    big.search * 1e3, big.bare * 1e3, big.ratio,
                    kLargeFileBytes / 1e6 / big.search, kLargeFileBytes / 1e6 / big.bare, bigLines, big.result);
        // Kept until the end, so that the table's rows stand together under one heading. Only the
        // large file goes into the table.
        rows.push_back({compareFlags, big});
        SearchOptions options = {L"*.dat", days.c_str(), compareFlags, 1, kTextAnsi, 1};
        std::printf("  matching alone, in memory: ten years %.1f ms, 100 MB %.1f ms\n",
                    MatchingSeconds(dayFiles, options) * 1e3,
                    MatchingSeconds(largeFile, options) * 1e3);
    }

    // Each loop includes the work of the one before, so the differences give the single steps: 20,
    // 50 and 90 ms mean 20 for listing, 30 for opening and closing, 40 for reading. They are
    // single runs, over files the measurements above have already read.
    double list = FloorMs(L"list", days, L"*.dat", root);
    double open = FloorMs(L"open", days, L"*.dat", root);
    double read = FloorMs(L"read", days, L"*.dat", root);
    std::printf("where the ten years' time goes (bare loop): listing %.1f ms, opening and closing %.1f ms, reading %.1f ms\n",
                list, open - list, read - open);
    std::printf("per entry: one message pump %.2f us; one path update %.1f us (shown at most every %d ms)\n",
                PumpSeconds() * 1e6, PathUpdateSeconds() * 1e6, 100);
    // With no file to search, what remains is the fixed cost of a call, which the output files are
    // part of.
    std::wstring empty = root + L"\\empty";
    CreateDirectoryW(empty.c_str(), nullptr);
    std::wstring result = root + L"\\SearchResult.txt";
    std::wstring errors = root + L"\\SearchError.txt";
    // Calls the output functions directly, not through the DLL. This empties SearchResult.txt,
    // whose lines have been counted by now. The figure is the best run, while the whole call
    // beside it is a median.
    double files = BestOf([&] {
        CloseOutputFile(CreateOutputFile(result.c_str()));
        CloseOutputFile(CreateOutputFile(errors.c_str()));
    });
    std::printf("one call over an empty folder: %.1f ms; of it, creating and closing the two "
                "output files %.2f ms\n",
                Measure(search, empty, L"*.dat", 1, root).search * 1e3, files * 1e3);
    PrintTableHeading();
    for (const auto &[flags, big] : rows)
        PrintRatioRow(flags ? "Search of 100 MB, case-sensitive" : "Search of 100 MB, ignoring case",
                      big.search * 1e3, "the bare read loop", big.bare * 1e3, big.ratios, 1.5);
    MeasureDiaryList(root);
    // Only now, because search points into the library and was last called for the empty folder.
    FreeLibrary(library);
    return 0;
}
