#pragma once
#include <windows.h>
#include "calendar.h"
#include "status_codes.h"

// Paths and short texts hold this many UTF-16 characters, terminator included.
constexpr int kPathLength = 260;

// Where the setup program records the data folder, and the folder used when it has not.
inline constexpr wchar_t kInstallLocationFile[] = L"\\windows\\voruroru.txt";
inline constexpr wchar_t kDefaultDataFolder[] = L"\\Voredod";
inline constexpr wchar_t kDayFileFolder[] = L"DailyData";

// The data folder of this run; empty when the install-location file could not be read.
extern wchar_t dataFolder[kPathLength];

enum DiaryFileKind {
    kEntryFile = 1,        // ".dat", one day's text
    kWeeklyMemoFile = 2,   // ".dtw", named after the Monday of the memo's week
    kExportFile = 3,       // ".txt" in the data folder itself
    kWeekSettingsFile = 4, // ".ini", day colours and carry-over mark
};

// Why the install-location file gives no folder the diary may use. It is checked as setup checks
// what it records: anything else would put the diary's files outside the device.
enum class InstallLocationFault {
    none,
    unreadable,     // the file is there but cannot be opened or read
    empty,          // no folder before its terminator
    notText,        // the folder's bytes are not Shift-JIS text, or hold control bytes
    drive,          // the folder names a drive ("Z:\...")
    network,        // a network folder ("\\host\share")
    notDevicePath,  // a relative folder, not one of the device
};

// Sets dataFolder from the install-location file, or to the default folder when there is none.
// False, with dataFolder empty, when the file exists but gives no device folder; the fault says
// why.
bool ReadInstallLocation(InstallLocationFault *fault = nullptr);

// The folder recorded in the install-location file's bytes up to their terminator, checked:
// none, with the folder in UTF-16, or the fault.
InstallLocationFault CheckRecordedFolder(const char *bytes, size_t size, wchar_t *folder,
                                         int capacity);

// Creates the data folder and its day-file folder where missing: 0, or 53.
StatusCode EnsureDataFolders();

// Removes from the data folder and its day-file folder the temporary files that saves of an
// earlier run, ended mid-write, left there; no other file is touched.
void RemoveLeftoverSaves();

// folder + "\" + name, without doubling a backslash; a folder shorter than 2 characters gets
// none. False (and an empty result) when the joined path does not fit the capacity.
bool JoinPath(const wchar_t *folder, const wchar_t *name, wchar_t *joined, size_t capacity);

// Full path of a day file. Callers pass the memo pane's day (Monday + 7) for a weekly memo and
// the Monday for an export or week settings file. False when the path does not fit.
bool DiaryFilePath(DayNumber day, int kind, wchar_t *path, size_t capacity);

// Files are opened without sharing, write-through. Each returns INVALID_HANDLE_VALUE on failure.
HANDLE OpenForRead(const wchar_t *path);
// Opened or created, positioned at its end.
HANDLE OpenForWrite(const wchar_t *path);
HANDLE OpenForUpdate(const wchar_t *path);

bool FileExists(const wchar_t *path);
// Whether a file of zero length is at the path.
bool IsEmptyFile(const wchar_t *path);

// NUL-terminated conversions with the device's code page (Shift-JIS), terminator included.
// 17 when the capacity (characters, or bytes) is too small, 33 when the conversion fails.
// ToNarrow changes no character: 34 when one has no Shift-JIS form.
StatusCode ToWide(const char *ansi, wchar_t *target, int capacity);
StatusCode ToNarrow(const wchar_t *text, char *target, int capacity);

// The text of a day file's bytes, terminated, for a pane to show. Bytes that are not Shift-JIS
// text (a NUL byte, or bytes of no character) are shown as far as they can be, with "・" for
// what cannot, and give 35; the capacity must hold a character per byte and the terminator.
StatusCode ToShownText(const char *bytes, size_t size, wchar_t *target, size_t capacity);

// How many of the bytes make up their first `characters` Shift-JIS characters, a two-byte
// character never split.
size_t ShownPrefixBytes(const char *bytes, size_t size, size_t characters);
