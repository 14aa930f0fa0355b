#include "day_file_index.h"
#include "data_files.h"

#include <cstddef>
#include <cstring>
#include <cwchar>
#include <new>
#include <string>
#include <unordered_map>

namespace {

// What the index knows of one name; the size is looked up when first asked for after a change.
// On a host that tells case apart, x.dat and x.DAT are two files of one name to the index: when
// one of them goes, the file system is asked whether the name is still there.
struct IndexedFile {
    bool sizeKnown;
    bool hasText;    // a file (not a folder) of one byte or more
    bool mayBeGone;  // a file of this name was removed; a twin may still be there
};

// Which folder the watch is on: a folder renamed away takes the watch with it, and another
// one may then stand at the path.
struct FolderIdentity {
    DWORD volume;
    DWORD indexHigh;
    DWORD indexLow;
    bool operator==(const FolderIdentity &) const = default;
};

using FileNames = std::unordered_map<std::wstring, IndexedFile>;

// Change records of a burst of saves fit many times over; more give an overflow and a listing.
constexpr DWORD kRecordBytes = 64 * 1024;
constexpr DWORD kWatchedChanges =
    FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME | FILE_NOTIFY_CHANGE_SIZE |
    FILE_NOTIFY_CHANGE_LAST_WRITE;

struct DayFileIndex {
    wchar_t folder[kPathLength];
    size_t folderLength;
    HANDLE watch = INVALID_HANDLE_VALUE;
    FolderIdentity watched;
    HANDLE recordsReady = nullptr;
    OVERLAPPED pending;
    // Listed by the first four characters of the names, the year of a day file: a week needs
    // one year or two, and a year is listed in a fraction of the whole folder's time.
    std::unordered_map<std::wstring, FileNames> years;
    alignas(DWORD) char records[kRecordBytes];
    alignas(DWORD) char taken[kRecordBytes];
};

DayFileIndex *index;

// The file system compares names without regard to case; the index does too.
std::wstring FoldedName(const wchar_t *name, size_t length)
{
    std::wstring folded(name, length);
    if (!folded.empty())
        LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, folded.data(),
                      static_cast<int>(folded.size()), folded.data(),
                      static_cast<int>(folded.size()), nullptr, nullptr, 0);
    return folded;
}

std::wstring YearOf(const std::wstring &name)
{
    return name.substr(0, 4);
}

// The name of a path directly inside the indexed folder, or null.
const wchar_t *NameInFolder(const wchar_t *path)
{
    size_t length = index->folderLength;
    if (wcslen(path) <= length + 1 || path[length] != L'\\' ||
        CompareStringOrdinal(path, static_cast<int>(length), index->folder,
                             static_cast<int>(length), TRUE) != CSTR_EQUAL)
        return nullptr;
    const wchar_t *name = path + length + 1;
    return wcschr(name, L'\\') || wcschr(name, L'/') ? nullptr : name;
}

bool ArmWatch()
{
    ZeroMemory(&index->pending, sizeof index->pending);
    ResetEvent(index->recordsReady);
    index->pending.hEvent = index->recordsReady;
    return ReadDirectoryChangesW(index->watch, index->records, kRecordBytes, FALSE,
                                 kWatchedChanges, nullptr, &index->pending, nullptr) != FALSE;
}

void StopWatching()
{
    if (index->watch != INVALID_HANDLE_VALUE) {
        CancelIo(index->watch);
        DWORD ignored = 0;
        GetOverlappedResult(index->watch, &index->pending, &ignored, TRUE);
        CloseHandle(index->watch);
    }
    index->watch = INVALID_HANDLE_VALUE;
    index->years.clear();
}

bool IdentityOf(HANDLE folder, FolderIdentity *identity)
{
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(folder, &information))
        return false;
    *identity = FolderIdentity{information.dwVolumeSerialNumber, information.nFileIndexHigh,
                               information.nFileIndexLow};
    return true;
}

// Whether the folder at the path is still the one watched.
bool WatchedFolderInPlace()
{
    HANDLE folder = CreateFileW(index->folder, FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE)
        return false;
    FolderIdentity identity;
    bool same = IdentityOf(folder, &identity) && identity == index->watched;
    CloseHandle(folder);
    return same;
}

bool StartWatching()
{
    index->watch = CreateFileW(index->folder, FILE_LIST_DIRECTORY,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED,
                               nullptr);
    if (index->watch == INVALID_HANDLE_VALUE)
        return false;
    if (!IdentityOf(index->watch, &index->watched) || !ArmWatch()) {
        CloseHandle(index->watch);
        index->watch = INVALID_HANDLE_VALUE;
        return false;
    }
    return true;
}

IndexedFile FileOfListing(const WIN32_FIND_DATAW &found)
{
    bool isFile = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
    return IndexedFile{true, isFile && (found.nFileSizeLow != 0 || found.nFileSizeHigh != 0), false};
}

// Lists one year's names; false when the folder cannot be listed.
bool ListYear(const std::wstring &year, FileNames *names)
{
    wchar_t pattern[kPathLength];
    if (!JoinPath(index->folder, (year + L"*").c_str(), pattern, kPathLength))
        return false;
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileExW(pattern, FindExInfoBasic, &found, FindExSearchNameMatch,
                                   nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (find == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND;
    do {
        auto [known, added] = names->try_emplace(FoldedName(found.cFileName, wcslen(found.cFileName)),
                                                 FileOfListing(found));
        // Twins differing in case: which one a path opens is the file system's to say.
        if (!added)
            known->second.sizeKnown = false;
    } while (FindNextFileW(find, &found));
    bool complete = GetLastError() == ERROR_NO_MORE_FILES;
    FindClose(find);
    return complete;
}

void ApplyRecord(const FILE_NOTIFY_INFORMATION &record)
{
    std::wstring name = FoldedName(record.FileName, record.FileNameLength / sizeof(wchar_t));
    auto year = index->years.find(YearOf(name));
    if (year == index->years.end())
        return;  // listed when first needed
    bool removed = record.Action == FILE_ACTION_REMOVED || record.Action == FILE_ACTION_RENAMED_OLD_NAME;
    year->second[name] = IndexedFile{false, false, removed};
}

// Takes in every change record that has come; false when the index can no longer be trusted.
bool TakeInRecords()
{
    while (WaitForSingleObject(index->recordsReady, 0) == WAIT_OBJECT_0) {
        DWORD bytes = 0;
        bool received = GetOverlappedResult(index->watch, &index->pending, &bytes, FALSE);
        if (!received && GetLastError() == ERROR_IO_INCOMPLETE)
            return true;  // no change has come yet
        // The records are copied and the watch armed again before they are applied, so that no
        // change falls between two reads.
        if (received && bytes > 0)
            memcpy(index->taken, index->records, bytes);
        if (!ArmWatch())
            return false;
        // No records stands for more changes than the buffer held: every year is listed again.
        if (!received || bytes == 0) {
            index->years.clear();
            continue;
        }
        for (DWORD offset = 0; offset + sizeof(FILE_NOTIFY_INFORMATION) <= bytes;) {
            const auto &record = *reinterpret_cast<const FILE_NOTIFY_INFORMATION *>(index->taken + offset);
            if (offset + offsetof(FILE_NOTIFY_INFORMATION, FileName) + record.FileNameLength > bytes)
                break;
            ApplyRecord(record);
            if (record.NextEntryOffset == 0)
                break;
            offset += record.NextEntryOffset;
        }
    }
    return true;
}

// Whether the index can answer now: the folder watched still in place and every change record
// that has come taken in. A watch that ended, or a folder at the path that is not the one
// watched (renamed away and another put in its place, or removed and made again), starts the
// index afresh.
bool IndexIsCurrent()
{
    if (index->watch == INVALID_HANDLE_VALUE || !WatchedFolderInPlace()) {
        StopWatching();
        if (!StartWatching())
            return false;
    }
    if (!TakeInRecords()) {
        StopWatching();
        return false;
    }
    return true;
}

// The names of the year of this name, listed if not yet; null when the folder cannot be listed.
FileNames *NamesOfYear(const std::wstring &name)
{
    std::wstring year = YearOf(name);
    auto listed = index->years.find(year);
    if (listed != index->years.end())
        return &listed->second;
    FileNames names;
    if (!ListYear(year, &names))
        return nullptr;
    return &(index->years[year] = std::move(names));
}

bool EntryHasText(const wchar_t *path)
{
    WIN32_FILE_ATTRIBUTE_DATA found;
    return GetFileAttributesExW(path, GetFileExInfoStandard, &found) &&
           (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           (found.nFileSizeLow != 0 || found.nFileSizeHigh != 0);
}

// What the index, current, knows of the file of this name in its folder, a removed name asked
// of the file system; null for no file there. False when the index cannot answer.
bool FindInCurrentIndex(const wchar_t *name, const wchar_t *path, IndexedFile **file)
{
    std::wstring folded = FoldedName(name, wcslen(name));
    FileNames *names = NamesOfYear(folded);
    if (!names)
        return false;
    auto known = names->find(folded);
    if (known != names->end() && known->second.mayBeGone) {
        if (!FileExists(path)) {
            names->erase(known);
            known = names->end();
        } else {
            known->second = IndexedFile{false, false, false};
        }
    }
    *file = known == names->end() ? nullptr : &known->second;
    return true;
}

bool FindInIndex(const wchar_t *path, IndexedFile **file)
{
    const wchar_t *name = index ? NameInFolder(path) : nullptr;
    return name && IndexIsCurrent() && FindInCurrentIndex(name, path, file);
}

// The answer for one day; current: the index was found current for the run of days asked.
bool EntryOfDay(DayNumber day, bool current)
{
    wchar_t path[kPathLength];
    if (!DiaryFilePath(day, kEntryFile, path, kPathLength))
        return false;
    const wchar_t *name = current ? NameInFolder(path) : nullptr;
    IndexedFile *file = nullptr;
    if (!name || !FindInCurrentIndex(name, path, &file))
        return EntryHasText(path);
    if (!file)
        return false;
    if (!file->sizeKnown)
        *file = IndexedFile{true, EntryHasText(path), false};
    return file->hasText;
}

} // namespace

void OpenDayFileIndex()
{
    CloseDayFileIndex();
    index = new (std::nothrow) DayFileIndex;
    if (!index)
        return;
    index->recordsReady = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (!index->recordsReady || !JoinPath(dataFolder, kDayFileFolder, index->folder, kPathLength)) {
        CloseDayFileIndex();
        return;
    }
    index->folderLength = wcslen(index->folder);
    // Without a watch, answers come from the file system until one can be started.
    StartWatching();
}

void CloseDayFileIndex()
{
    if (!index)
        return;
    StopWatching();
    if (index->recordsReady)
        CloseHandle(index->recordsReady);
    delete index;
    index = nullptr;
}

bool DayFileExists(const wchar_t *path)
{
    IndexedFile *file = nullptr;
    if (!FindInIndex(path, &file))
        return FileExists(path);
    return file != nullptr;
}

bool DayHasEntry(DayNumber day)
{
    bool hasEntry = false;
    DaysHaveEntries(day, 1, &hasEntry);
    return hasEntry;
}

void DaysHaveEntries(DayNumber first, int count, bool *hasEntry)
{
    bool current = index && IndexIsCurrent();
    for (int i = 0; i < count; ++i)
        hasEntry[i] = EntryOfDay(first + i, current);
}

void NoteDayFileWritten(const wchar_t *path, size_t size)
{
    const wchar_t *name = index ? NameInFolder(path) : nullptr;
    if (!name)
        return;
    // Changes made before this write are taken in first, so that none of them undoes it.
    std::wstring folded = FoldedName(name, wcslen(name));
    if (!IndexIsCurrent())
        return;
    if (FileNames *names = NamesOfYear(folded))
        (*names)[folded] = IndexedFile{true, size > 0, false};
}
