/*
 * Finds the diary's data folder, builds the paths of its files, opens them and converts their text
 * between Shift-JIS and UTF-16. ReadInstallLocation has to succeed first: it fills dataFolder,
 * which EnsureDataFolders, RemoveLeftoverSaves and DiaryFilePath then read. A path made by
 * DiaryFilePath goes to one of the open functions, which differ in whether they create the file
 * and where they leave its position. The conversions report a status code and check the target's
 * capacity before they write to it.
 */
#include "data_files.h"
#include "device_path.h"
#include "file_replace.h"
#include "shift_jis.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cstdio>
#include <cwchar>

wchar_t dataFolder[kPathLength];

namespace {

constexpr int kInstallLocationBytes = 260;
// What the code page itself shows for bytes of no character; a NUL byte is shown alike.
constexpr wchar_t kUnreadableMark = L'\u30FB';

bool FolderExists(const wchar_t *path)
{
    DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// CreateDirectoryW makes only the last folder of a path, so the parent has to exist already. A
// plain file of the same name makes this fail.
bool EnsureFolder(const wchar_t *path)
{
    return FolderExists(path) || CreateDirectoryW(path, nullptr);
}

// Windows refuses to write a read-only file; under Wine run as a superuser the host would not,
// so the attribute is checked here as well.
bool IsReadOnlyFile(const wchar_t *path)
{
    DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

// Sets the last error that a refused CreateFileW would leave, so a caller sees one kind of failure
// for both.
HANDLE RefuseReadOnly()
{
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
}

const wchar_t *ExtensionOf(int kind)
{
    switch (kind) {
    case kEntryFile:
        return L".dat";
    case kWeeklyMemoFile:
        return L".dtw";
    case kWeekSettingsFile:
        return L".ini";
    default:
        return L".txt";
    }
}

} // namespace

InstallLocationFault CheckRecordedFolder(const char *bytes, size_t size, wchar_t *folder,
                                         int capacity)
{
    folder[0] = L'\0';
    if (size == 0)
        return InstallLocationFault::empty;
    // The cast matters where char is signed: a Shift-JIS lead byte such as 0x83 would be -125 and
    // pass for a control byte.
    bool control = std::any_of(bytes, bytes + size,
                               [](char byte) { return static_cast<unsigned char>(byte) < 0x20; });
    if (control || !IsShiftJisText(bytes, size))
        return InstallLocationFault::notText;
    // Given an explicit size, the conversion writes no terminator, so one character is held back
    // for it. A folder too long for the capacity gives 0 here and counts as notText.
    int length = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes, static_cast<int>(size),
                                     folder, capacity - 1);
    if (length <= 0)
        return InstallLocationFault::notText;
    folder[length] = L'\0';
    std::wstring_view text(folder, length);
    if (IsDeviceFolderPath(text))
        return InstallLocationFault::none;
    // The shared check decides; this only names what it refused, for the message.
    InstallLocationFault fault = text.substr(0, 2) == L"\\\\" ? InstallLocationFault::network
                                 : text.find(L':') != std::wstring_view::npos
                                     ? InstallLocationFault::drive
                                     : InstallLocationFault::notDevicePath;
    // The refused path was already converted into the caller's buffer, which may be dataFolder
    // itself, so it is wiped before returning.
    folder[0] = L'\0';
    return fault;
}

bool ReadInstallLocation(InstallLocationFault *fault)
{
    InstallLocationFault found = InstallLocationFault::none;
    dataFolder[0] = L'\0';
    // Only a missing file leads to the default folder. One that exists but cannot be opened is
    // still found here, and is then reported as unreadable.
    if (!FileExists(kInstallLocationFile)) {
        wcscpy_s(dataFolder, kDefaultDataFolder);
    } else {
        // One byte short of the buffer, so the path read always ends with a NUL.
        char bytes[kInstallLocationBytes] = {};
        DWORD read = 0;
        HANDLE file = OpenForRead(kInstallLocationFile);
        bool readOk = file != INVALID_HANDLE_VALUE &&
                      ReadFile(file, bytes, kInstallLocationBytes - 1, &read, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
        // The folder ends at the first carriage return or NUL: "\Voredod" followed by CR LF gives
        // 8 bytes. A line feed without a carriage return stays in and is refused as a control
        // byte.
        found = readOk ? CheckRecordedFolder(bytes, strcspn(bytes, "\r"), dataFolder, kPathLength)
                       : InstallLocationFault::unreadable;
    }
    if (fault)
        *fault = found;
    return found == InstallLocationFault::none;
}

StatusCode EnsureDataFolders()
{
    wchar_t dayFolder[kPathLength];
    if (!EnsureFolder(dataFolder))
        return kStatusFolderFailed;
    if (!JoinPath(dataFolder, kDayFileFolder, dayFolder, kPathLength) || !EnsureFolder(dayFolder))
        return kStatusFolderFailed;
    return kStatusOk;
}

// Needs dataFolder set: joined to an empty one, the day-file folder would become the relative path
// "DailyData".
void RemoveLeftoverSaves()
{
    wchar_t dayFolder[kPathLength];
    RemoveLeftoverReplacements(dataFolder);
    if (JoinPath(dataFolder, kDayFileFolder, dayFolder, kPathLength))
        RemoveLeftoverReplacements(dayFolder);
}

bool JoinPath(const wchar_t *folder, const wchar_t *name, wchar_t *joined, size_t capacity)
{
    size_t folderLength = wcslen(folder);
    size_t nameLength = wcslen(name);
    size_t separatorLength = folderLength >= 2 && folder[folderLength - 1] != L'\\' ? 1 : 0;
    // The >= keeps room for the terminator: "\Voredod" (8), a separator and "DailyData" (9) make
    // 18 characters and need a capacity of 19.
    if (folderLength + separatorLength + nameLength >= capacity) {
        if (capacity > 0)
            joined[0] = L'\0';
        return false;
    }
    wmemmove(joined, folder, folderLength);
    if (separatorLength)
        joined[folderLength] = L'\\';
    wmemmove(joined + folderLength + separatorLength, name, nameLength + 1);
    return true;
}

bool DiaryFilePath(DayNumber day, int kind, wchar_t *path, size_t capacity)
{
    // The memo pane's day is its Monday plus 7, so a week is taken off again: for the week of
    // Monday 4 January 1993 (day 4) the caller passes 11, and the name is 19930104.dtw.
    DiaryDate date = DateFromDayNumber(kind == kWeeklyMemoFile ? day - 7 : day);
    wchar_t name[32];
    swprintf_s(name, L"%4d%02d%02d%ls", date.year, date.month, date.day, ExtensionOf(kind));
    if (kind == kExportFile)
        return JoinPath(dataFolder, name, path, capacity);
    wchar_t dayFolder[kPathLength];
    return JoinPath(dataFolder, kDayFileFolder, dayFolder, kPathLength) &&
           JoinPath(dayFolder, name, path, capacity);
}

HANDLE OpenForRead(const wchar_t *path)
{
    return CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                       FILE_FLAG_WRITE_THROUGH | FILE_ATTRIBUTE_NORMAL, nullptr);
}

HANDLE OpenForWrite(const wchar_t *path)
{
    if (IsReadOnlyFile(path))
        return RefuseReadOnly();
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                              FILE_FLAG_WRITE_THROUGH | FILE_ATTRIBUTE_NORMAL, nullptr);
    // Existing content is kept and writes append to it. If the move to the end fails the file is
    // given up, as writing would start over the old bytes.
    if (file != INVALID_HANDLE_VALUE &&
        SetFilePointer(file, 0, nullptr, FILE_END) == INVALID_SET_FILE_POINTER) {
        CloseHandle(file);
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

// Leaves the position at the start with the old content intact, so RewriteFile can read and then
// replace it through one unshared handle. A missing file is created and reads as empty.
HANDLE OpenForUpdate(const wchar_t *path)
{
    if (IsReadOnlyFile(path))
        return RefuseReadOnly();
    return CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                       FILE_FLAG_WRITE_THROUGH | FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Searches for the name instead of opening it, so a file held open without sharing is found too. A
// folder of that name also counts.
bool FileExists(const wchar_t *path)
{
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW(path, &found);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    FindClose(find);
    return true;
}

bool IsEmptyFile(const wchar_t *path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    // Both halves are compared, since a file of exactly 4 GB has a low half of 0. A missing file
    // is not an empty one.
    return GetFileAttributesExW(path, GetFileExInfoStandard, &data) && data.nFileSizeHigh == 0 &&
           data.nFileSizeLow == 0;
}

StatusCode ToWide(const char *ansi, wchar_t *target, int capacity)
{
    // If measuring fails, needed is 0 and passes the capacity test; the second call then fails as
    // well and gives the conversion status.
    int needed = MultiByteToWideChar(CP_ACP, 0, ansi, -1, nullptr, 0);
    if (capacity < needed)
        return kStatusBufferTooSmall;
    if (MultiByteToWideChar(CP_ACP, 0, ansi, -1, target, capacity) == 0)
        return kStatusConversionFailed;
    return kStatusOk;
}

StatusCode ToNarrow(const wchar_t *text, char *target, int capacity)
{
    int needed = WideToShiftJis(text, -1, nullptr, 0);
    // The last error has to be read before any other call can change it; it alone tells an
    // unstorable character from other failures.
    if (needed == 0)
        return GetLastError() == ERROR_NO_UNICODE_TRANSLATION ? kStatusUnstorableText
                                                              : kStatusConversionFailed;
    if (capacity < needed)
        return kStatusBufferTooSmall;
    if (WideToShiftJis(text, -1, target, capacity) == 0)
        return kStatusConversionFailed;
    return kStatusOk;
}

StatusCode ToShownText(const char *bytes, size_t size, wchar_t *target, size_t capacity)
{
    if (capacity <= size)
        return kStatusBufferTooSmall;
    if (size > INT_MAX)
        return kStatusConversionFailed;
    // Unlike CheckRecordedFolder, this converts without MB_ERR_INVALID_CHARS, so bad bytes are
    // replaced and the rest can still be shown. Size 0 is handled apart because the function
    // treats a zero length as an error.
    int length = size == 0 ? 0 : MultiByteToWideChar(CP_ACP, 0, bytes, static_cast<int>(size), target,
                                                     static_cast<int>(capacity - 1));
    if (size > 0 && length == 0)
        return kStatusConversionFailed;
    target[length] = L'\0';
    // Checked only after the conversion, so the target holds showable text even when
    // kStatusNotText is returned.
    if (IsShiftJisText(bytes, size))
        return kStatusOk;
    // A field's text would end at the first NUL.
    for (int i = 0; i < length; ++i)
        if (target[i] == L'\0')
            target[i] = kUnreadableMark;
    return kStatusNotText;
}

size_t ShownPrefixBytes(const char *bytes, size_t size, size_t characters)
{
    size_t taken = 0;
    // For the bytes 41 82 A0 42 and 2 characters, this takes 1 and then 2, giving 3. A lead byte
    // at the very end counts as one, so the result never exceeds size.
    for (size_t counted = 0; counted < characters && taken < size; ++counted)
        taken += IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(bytes[taken])) && taken + 1 < size ? 2 : 1;
    return taken;
}
