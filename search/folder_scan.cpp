/*
 * Walks a folder tree depth first and searches the files that fit the mask: a folder's subfolders
 * are finished before its own files are listed. Each file is read in blocks, each block goes to
 * the matcher, and the matches become result lines that are written out before the next file is
 * opened. Zero means carry on and a nonzero code travels up the recursion, though a parent drops
 * some codes from its subfolders. The read buffer, the matches and searchState.currentEntry are
 * shared, so scans must not overlap.
 */
#include "folder_scan.h"
#include "file_blocks.h"
#include "output_files.h"
#include "progress_window.h"
#include "search_state.h"
#include "search_string.h"

#include <cstring>
#include <cwchar>
#include <iterator>

namespace {

// SearchFile's answer for a file that cannot be opened or read.
constexpr int kNotSearchable = -1;

BlockMatches blockMatches;
uint8_t readBuffer[kReadBufferBytes];

// first + second into joined (room for two paths); false when the result is no valid path.
bool JoinPath(wchar_t (&joined)[2 * MAX_PATH], const wchar_t *first, const wchar_t *second)
{
    size_t firstLength = wcslen(first);
    size_t secondLength = wcslen(second);
    // An overlong path is still copied whole where the buffer holds it, so that it can be named in
    // the error file: a base of 250 and a name of 20 characters give 270, which is copied but
    // answered with false, as MAX_PATH (260) counts the closing zero.
    if (firstLength + secondLength >= std::size(joined)) {
        joined[0] = L'\0';
        return false;
    }
    memcpy(joined, first, firstLength * sizeof(wchar_t));
    memcpy(joined + firstLength, second, (secondLength + 1) * sizeof(wchar_t));
    return firstLength + secondLength < MAX_PATH;
}

// Takes a waiting message first, since the stop button's command sets the flag when it is
// dispatched.
bool IsStopRequested()
{
    PumpOneMessage();
    return searchState.stopRequested;
}

bool SamePath(const wchar_t *first, const wchar_t *second)
{
    return CompareStringOrdinal(first, -1, second, -1, TRUE) == CSTR_EQUAL;
}

const wchar_t *FileNamePart(const wchar_t *path)
{
    const wchar_t *lastSlash = wcsrchr(path, L'\\');
    return lastSlash ? lastSlash + 1 : path;
}

// The output files are skipped however their paths are spelt; the full path is only worked out
// for a file that has an output file's name.
bool IsOutputFile(const wchar_t *path, const wchar_t *name)
{
    bool resultName = SamePath(name, FileNamePart(searchState.resultPath));
    bool errorName = searchState.errorPath[0] != L'\0' &&
                     SamePath(name, FileNamePart(searchState.errorPath));
    if (!resultName && !errorName)
        return false;
    wchar_t fullPath[MAX_PATH];
    DWORD length = GetFullPathNameW(path, MAX_PATH, fullPath, nullptr);
    // On failure the length is 0, and for a full path that does not fit it is the size needed; in
    // both cases fullPath is unusable and the path is compared as it stands.
    const wchar_t *compared = length > 0 && length < MAX_PATH ? fullPath : path;
    return (resultName && SamePath(compared, searchState.resultPath)) ||
           (errorName && SamePath(compared, searchState.errorPath));
}

// Notes a file or folder that cannot be searched in the error file, when there is one.
int RecordUnsearchable(const wchar_t *path)
{
    if (searchState.errorFile == INVALID_HANDLE_VALUE)
        return 0;
    return WriteErrorLine(searchState.errorFile, path);
}

// Notes a folder whose paths grow too long to be listed.
int RecordLongFolder(const wchar_t *base)
{
    int recorded = RecordUnsearchable(base);
    return recorded != 0 ? recorded : SearchListFailed;
}

bool ReadFromFile(void *file, uint8_t *into, size_t room, size_t *got)
{
    DWORD read = 0;
    // At the end of the file ReadFile succeeds with zero bytes, which NextFileBlock takes as the
    // end.
    bool done = ReadFile(static_cast<HANDLE>(file), into, static_cast<DWORD>(room), &read, nullptr);
    *got = read;
    return done;
}

int ReadAndMatch(HANDLE file, const wchar_t *path, const SearchPatterns &patterns)
{
    FileMatcher matcher;
    BeginFileMatch(&matcher, &patterns);
    FileBlocks blocks;
    BeginFileBlocks(&blocks, readBuffer);
    size_t keep = 0;
    for (;;) {
        BlockStep step = NextFileBlock(&blocks, keep, ReadFromFile, file);
        if (step == BlockStep::ReadFailed)
            return kNotSearchable;
        bool endOfFile = step == BlockStep::LastBlock;
        // The return value is the number of bytes the next block must repeat. The last block is
        // matched as well, because it holds the bytes still kept when the data ran out.
        keep = MatchBlock(&matcher, blocks.buffer + blocks.start, blocks.size, endOfFile,
                          &blockMatches);
        for (size_t index = 0; index < blockMatches.count; ++index) {
            int written = WriteResultLine(&searchState.resultFile, path, searchState.currentEntry,
                                          blockMatches.offsets[index]);
            if (written != 0)
                return written;
            ++searchState.matchCount;
        }
        if (endOfFile)
            return 0;
        RefreshSearchedFile(path);
    }
}

// A file's result lines are all written before the next file is opened, so that a failed write
// is noted against the file whose lines it lost.
int SearchFile(const wchar_t *path, const SearchPatterns &patterns)
{
    HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return kNotSearchable;
    NoteSearchedFile(path);
    int result = ReadAndMatch(file, path, patterns);
    CloseHandle(file);
    // Runs after a failed read too, so matches found before it still go to the result file. After
    // a failed write nothing is pending, so this gives 0 and the earlier code stands.
    int written = WriteResultLines(&searchState.resultFile);
    return written != 0 ? written : result;
}

// One entry of a folder's file listing.
int SearchEntry(const wchar_t *base, const SearchPatterns &patterns)
{
    const WIN32_FIND_DATAW &entry = searchState.currentEntry;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return 0;
    wchar_t path[2 * MAX_PATH];
    bool valid = JoinPath(path, base, entry.cFileName);
    if (valid && IsOutputFile(path, entry.cFileName))
        return 0;
    int result = valid ? SearchFile(path, patterns) : kNotSearchable;
    // A failed write is noted against this file and then ends the scan, while an unsearchable file
    // is noted and passed over; a failure to write the note itself replaces either outcome.
    if (result == kNotSearchable || result == SearchWriteFailed) {
        int recorded = RecordUnsearchable(path);
        if (recorded != 0)
            return recorded;
    }
    return result == kNotSearchable ? 0 : result;
}

bool IsDotEntry(const wchar_t *name)
{
    return wcscmp(name, L".") == 0 || wcscmp(name, L"..") == 0;
}

// Scans the subfolders of base. Only the stop button and failed writes end the whole scan;
// a subfolder that cannot be listed does not stop its parent.
int ScanSubfolders(const wchar_t *base, const wchar_t *mask, const SearchPatterns &patterns)
{
    wchar_t pattern[2 * MAX_PATH];
    if (!JoinPath(pattern, base, L"*.*"))
        return RecordLongFolder(base);
    // Local because the recursion below fills searchState.currentEntry with the files of the
    // subfolders while this listing is still open.
    WIN32_FIND_DATAW entry;
    HANDLE listing = FindFirstFileW(pattern, &entry);
    if (listing == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND ? 0 : SearchListFailed;
    int result = 0;
    for (;;) {
        // Following the dot entries would list this folder or its parent again and again.
        if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !IsDotEntry(entry.cFileName)) {
            wchar_t folder[2 * MAX_PATH];
            int scanned = JoinPath(folder, base, entry.cFileName)
                              ? ScanFolder(folder, mask, patterns, false)
                              : RecordUnsearchable(folder);
            // Other codes, such as SearchListFailed, end just that subfolder, and the loop goes on
            // to the next entry.
            if (scanned == SearchStopped || scanned == SearchWriteFailed ||
                scanned == SearchDiskFull) {
                result = scanned;
                break;
            }
        }
        if (IsStopRequested()) {
            result = SearchStopped;
            break;
        }
        if (!FindNextFileW(listing, &entry)) {
            result = GetLastError() == ERROR_NO_MORE_FILES ? 0 : SearchListFailed;
            break;
        }
    }
    FindClose(listing);
    return result;
}

int ScanFiles(const wchar_t *base, const wchar_t *mask, const SearchPatterns &patterns)
{
    wchar_t pattern[2 * MAX_PATH];
    if (!JoinPath(pattern, base, mask))
        return RecordLongFolder(base);
    HANDLE listing = FindFirstFileW(pattern, &searchState.currentEntry);
    // Saved at once, because the message handling in IsStopRequested can change the thread's last
    // error.
    DWORD error = GetLastError();
    int result = 0;
    if (IsStopRequested())
        result = SearchStopped;
    else if (listing == INVALID_HANDLE_VALUE)
        result = error == ERROR_FILE_NOT_FOUND ? 0
                 : error == ERROR_NO_MORE_FILES ? SearchNoEntries
                                                : SearchListFailed;
    while (listing != INVALID_HANDLE_VALUE && result == 0) {
        result = SearchEntry(base, patterns);
        if (result != 0)
            break;
        if (!FindNextFileW(listing, &searchState.currentEntry)) {
            result = GetLastError() == ERROR_NO_MORE_FILES ? 0 : SearchListFailed;
            break;
        }
        if (IsStopRequested())
            result = SearchStopped;
    }
    if (listing != INVALID_HANDLE_VALUE)
        FindClose(listing);
    return result;
}

} // namespace

int ScanFolder(const wchar_t *folder, const wchar_t *mask, const SearchPatterns &patterns,
               bool noSubfolders)
{
    wchar_t base[2 * MAX_PATH];
    size_t length = wcslen(folder);
    bool hasSlash = length > 0 && folder[length - 1] == L'\\';
    // Names are appended straight to base, so it must end in a backslash: "C:\data" becomes
    // "C:\data\", while "C:\" stays as it is.
    if (!JoinPath(base, folder, hasSlash ? L"" : L"\\"))
        return RecordLongFolder(folder);
    if (!noSubfolders) {
        int result = ScanSubfolders(base, mask, patterns);
        // A failed listing of the subfolders returns here as well, before the folder's own files
        // are searched.
        if (result != 0)
            return result;
    }
    return ScanFiles(base, mask, patterns);
}
