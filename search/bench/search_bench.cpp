// Times SearchString, through the DLL, against the bare cost of reading the same files:
//   search_bench <corpus folder>
// The corpus (ten years of day files and one 100 MB file) is written on the first run.

#include "bench_clock.h"
#include "diary_corpus.h"
#include "diary_list_bench.h"
#include "search_string.h"
#include "text_match.h"
#include "tests/block_feed.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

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

enum class BareWork { List, ListOpen, ListOpenRead };

// The platform's limit: list, open, read in 2047-byte blocks, close; no matching, no window.
unsigned long long BareLoop(const std::wstring &folder, const wchar_t *mask, BareWork work)
{
    unsigned long long bytes = 0;
    WIN32_FIND_DATAW entry;
    HANDLE listing = FindFirstFileW((folder + L"\\" + mask).c_str(), &entry);
    if (listing == INVALID_HANDLE_VALUE)
        return 0;
    static char buffer[2048];
    do {
        if (work == BareWork::List)
            continue;
        HANDLE file = CreateFileW((folder + L"\\" + entry.cFileName).c_str(), GENERIC_READ,
                                  FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                  nullptr);
        if (file == INVALID_HANDLE_VALUE)
            continue;
        DWORD got = 0;
        while (work == BareWork::ListOpenRead && ReadFile(file, buffer, 2047, &got, nullptr) && got > 0)
            bytes += got;
        CloseHandle(file);
    } while (FindNextFileW(listing, &entry));
    FindClose(listing);
    return bytes;
}

// Matching alone, over bytes already in memory, block by block as the scan does it.
double MatchingSeconds(const std::vector<std::string> &files, const SearchOptions &options)
{
    static SearchPatterns patterns;
    char ansi[64];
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
        UpdateWindow(box);
    }
    double each = (Seconds() - start) / kUpdates;
    DestroyWindow(box);
    return each;
}

// One PeekMessage for a window with nothing waiting, as the scan does per entry.
double PumpSeconds()
{
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    MSG message;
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

bool EnsureCorpus(const std::wstring &root, const std::wstring &days,
                  const std::wstring &largeFolder, const std::wstring &large)
{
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

struct Figures {
    double search;
    double bare;
    int result;
};

// The two are timed in turns, so that a change in the machine's load falls on both.
Figures Measure(SearchStringFunction search, const std::wstring &folder, const wchar_t *mask,
                BYTE compareFlags, const std::wstring &root)
{
    std::wstring result = root + L"\\SearchResult.txt";
    std::wstring errors = root + L"\\SearchError.txt";
    SearchOptions options = {mask, folder.c_str(), compareFlags, 1, kTextAnsi, 1};
    Figures figures{1e9, 1e9, 0};
    for (int run = 0; run <= kRuns; ++run) {
        double start = Seconds();
        figures.result = search(kCorpusSearchText, &options, result.c_str(), errors.c_str());
        double searched = Seconds();
        BareLoop(folder, mask, BareWork::ListOpenRead);
        double done = Seconds();
        if (run == 0)
            continue; // warms the caches
        figures.search = std::min(figures.search, searched - start);
        figures.bare = std::min(figures.bare, done - searched);
    }
    return figures;
}

unsigned CountLines(const std::wstring &path)
{
    std::vector<std::string> files = ReadAll(path.substr(0, path.rfind(L'\\')),
                                             path.c_str() + path.rfind(L'\\') + 1);
    return files.empty() ? 0 : static_cast<unsigned>(std::count(files[0].begin(), files[0].end(), '\n'));
}

} // namespace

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

    std::vector<std::string> dayFiles = ReadAll(days, L"*.dat");
    std::vector<std::string> largeFile = ReadAll(largeFolder, L"large.dat");
    unsigned long long dayBytes = 0;
    for (const std::string &file : dayFiles)
        dayBytes += file.size();
    std::printf("ten years: %zu files, %.1f MB; large file: %.0f MB\n", dayFiles.size(),
                dayBytes / 1e6, kLargeFileBytes / 1e6);

    for (BYTE compareFlags : {BYTE(1), BYTE(0)}) {
        Figures years = Measure(search, days, L"*.dat", compareFlags, root);
        unsigned yearLines = CountLines(root + L"\\SearchResult.txt");
        Figures big = Measure(search, largeFolder, L"large.dat", compareFlags, root);
        unsigned bigLines = CountLines(root + L"\\SearchResult.txt");
        std::printf("compareFlags %d (%s)\n", compareFlags,
                    compareFlags ? "case-sensitive, folding" : "ignoring case, folding");
        std::printf("  ten years  SearchString %8.1f ms  bare loop %8.1f ms  ratio %.3f  (%u matches, code %d)\n",
                    years.search * 1e3, years.bare * 1e3, years.search / years.bare, yearLines, years.result);
        std::printf("  100 MB     SearchString %8.1f ms  bare loop %8.1f ms  ratio %.3f  %.0f MB/s (bare %.0f MB/s)  (%u matches, code %d)\n",
                    big.search * 1e3, big.bare * 1e3, big.search / big.bare,
                    kLargeFileBytes / 1e6 / big.search, kLargeFileBytes / 1e6 / big.bare, bigLines, big.result);
        SearchOptions options = {L"*.dat", days.c_str(), compareFlags, 1, kTextAnsi, 1};
        std::printf("  matching alone, in memory: ten years %.1f ms, 100 MB %.1f ms\n",
                    MatchingSeconds(dayFiles, options) * 1e3,
                    MatchingSeconds(largeFile, options) * 1e3);
    }

    double list = BestOf([&] { BareLoop(days, L"*.dat", BareWork::List); });
    double open = BestOf([&] { BareLoop(days, L"*.dat", BareWork::ListOpen); });
    double read = BestOf([&] { BareLoop(days, L"*.dat", BareWork::ListOpenRead); });
    std::printf("where the ten years' time goes (bare loop): listing %.1f ms, opening and closing %.1f ms, reading %.1f ms\n",
                list * 1e3, (open - list) * 1e3, (read - open) * 1e3);
    std::printf("per entry: one message pump %.2f us; one path update %.1f us (shown at most every %d ms)\n",
                PumpSeconds() * 1e6, PathUpdateSeconds() * 1e6, 100);
    std::wstring empty = root + L"\\empty";
    CreateDirectoryW(empty.c_str(), nullptr);
    std::printf("one call over an empty folder (files, window): %.1f ms\n",
                Measure(search, empty, L"*.dat", 1, root).search * 1e3);
    MeasureDiaryList(root);
    FreeLibrary(library);
    return 0;
}
