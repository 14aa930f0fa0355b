#include "search_string.h"
#include "folder_scan.h"
#include "output_files.h"
#include "progress_window.h"
#include "search_state.h"

#include "shift_jis.h"

#include <cwchar>

SearchState searchState;

namespace {

SearchPatterns patterns; // the text as the matcher compares it, for the call under way

constexpr size_t kMaxTextLength = kMaxWidePatternUnits;

// Options used when the caller passes none.
constexpr SearchOptions kDefaultOptions = {nullptr, nullptr, 0, 0, kTextAnsi, 1};

bool LengthWithin(const wchar_t *text, size_t least, size_t most)
{
    if (!text)
        return false;
    size_t length = wcsnlen(text, most + 1);
    return length >= least && length <= most;
}

const wchar_t *TextOr(const wchar_t *text, const wchar_t *fallback)
{
    return text && text[0] != L'\0' ? text : fallback;
}

// Keeps the path as the full path it names, so that the scan can recognise it.
void KeepPath(wchar_t (&kept)[MAX_PATH], const wchar_t *path)
{
    kept[0] = L'\0';
    if (!path || path[0] == L'\0')
        return;
    DWORD length = GetFullPathNameW(path, MAX_PATH, kept, nullptr);
    if (length == 0 || length >= MAX_PATH)
        wcsncpy_s(kept, path, _TRUNCATE);
}

// The text as ANSI bytes and as UTF-16 units. The variants other systems type for characters of
// the code page (U+301C for 〜) are searched as those characters, as the diary stores them; a text
// with a character that the code page cannot hold cannot occur in an ANSI file: its ANSI pattern
// is left empty, so that no stand-in character ('?' or a look-alike) is searched for in its place.
void PreparePatterns(SearchPatterns *patterns, const wchar_t *text, const SearchOptions &options)
{
    char ansi[kMaxAnsiPatternBytes + 1];
    int converted = WideToShiftJis(text, -1, ansi, sizeof(ansi));
    size_t ansiLength = converted > 0 ? static_cast<size_t>(converted) - 1 : 0;
    uint16_t wide[kMaxWidePatternUnits];
    size_t wideCount = wcsnlen(text, kMaxWidePatternUnits);
    for (size_t index = 0; index < wideCount; ++index)
        wide[index] = static_cast<uint16_t>(text[index]);
    PrepareSearchPatterns(patterns, reinterpret_cast<const uint8_t *>(ansi), ansiLength, wide,
                          wideCount, options.compareFlags, options.textModes, options.startRule);
}

int CreateOutputFiles()
{
    searchState.resultFile.handle = CreateOutputFile(searchState.resultPath);
    searchState.resultFile.pendingBytes = 0;
    if (searchState.resultFile.handle == INVALID_HANDLE_VALUE)
        return SearchCannotCreate;
    if (searchState.errorPath[0] == L'\0')
        return 0;
    searchState.errorFile = CreateOutputFile(searchState.errorPath);
    if (searchState.errorFile != INVALID_HANDLE_VALUE)
        return 0;
    CloseHandle(searchState.resultFile.handle);
    searchState.resultFile.handle = INVALID_HANDLE_VALUE;
    return SearchCannotCreate;
}

int CloseOutputFiles()
{
    int result = CloseOutputFile(searchState.resultFile.handle);
    if (searchState.errorFile != INVALID_HANDLE_VALUE) {
        int closed = CloseOutputFile(searchState.errorFile);
        result = result != 0 ? result : closed;
    }
    searchState.resultFile.handle = INVALID_HANDLE_VALUE;
    searchState.errorFile = INVALID_HANDLE_VALUE;
    return result;
}

} // namespace

extern "C" int WINAPI SearchString(const wchar_t *text, const SearchOptions *options,
                                   const wchar_t *resultPath, const wchar_t *errorPath)
{
    searchState.matchCount = 0;
    searchState.stopRequested = false;
    SearchOptions chosen = options ? *options : kDefaultOptions;
    const wchar_t *mask = TextOr(chosen.mask, L"*.*");
    const wchar_t *folder = TextOr(chosen.folder, L"\\");
    if (!LengthWithin(text, 1, kMaxTextLength) || !LengthWithin(resultPath, 1, MAX_PATH - 1) ||
        !LengthWithin(mask, 1, MAX_PATH - 1) || !LengthWithin(folder, 1, MAX_PATH - 1) ||
        (errorPath && !LengthWithin(errorPath, 0, MAX_PATH - 1)))
        return SearchBadArgs;

    KeepPath(searchState.resultPath, resultPath);
    KeepPath(searchState.errorPath, errorPath);
    searchState.errorFile = INVALID_HANDLE_VALUE;
    if (int created = CreateOutputFiles(); created != 0)
        return created;

    PreparePatterns(&patterns, text, chosen);
    BeginProgress();
    int result = ScanFolder(folder, mask, patterns, chosen.noSubfolders != 0);
    CloseProgressWindow();
    if (CloseOutputFiles() == SearchDiskFull)
        return SearchDiskFull;
    if (result == 0 || result == SearchStopped)
        return searchState.matchCount == 0 ? SearchNotFound : SearchFound;
    return result;
}
