#pragma once
#include "copy_failure.h"
#include "file_replace.h"

#include <windows.h>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ListedFile {
    std::wstring name;
    DWORD attributes;
    FILETIME lastWrite; // UTC
    uint64_t size;
};

// Files are moved in chunks of this many bytes.
inline constexpr DWORD kChunkBytes = 256;

// The synchroniser's temporary files are "~tv", up to four hexadecimal digits and ".tmp": no
// day-file listing matches them, and they are told apart from the diary's own.
inline constexpr wchar_t kTemporaryPrefix[] = L"~tv";
// They are written in this folder inside the day folder, on the same volume as the files they
// become: naming a new file in the large day folder would cost a look through all of it, once
// more than the move into place does.
inline constexpr wchar_t kTemporaryFolderName[] = L"Trunvo-temp";

// Where the temporary files for a day folder are written.
std::wstring TemporaryFolder(const std::wstring &dayFolder);

// Asked between chunks; false stops the read or write under way (ERROR_CANCELLED).
using ChunkCheck = std::function<bool()>;
// Asked just before the written file takes the target's name; any error but ERROR_SUCCESS keeps
// the target as it is.
using MoveCheck = std::function<DWORD()>;

// The error of a target that was written to since it was looked at (an application's own code).
inline constexpr DWORD kErrorTargetChanged = 0x20000001;

// The Win32-shaped calls through which one side's files are reached.
struct FileCalls {
    HANDLE(WINAPI *createFile)(LPCWSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE);
    BOOL(WINAPI *readFile)(HANDLE, LPVOID, DWORD, LPDWORD, LPOVERLAPPED);
    BOOL(WINAPI *writeFile)(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED);
    BOOL(WINAPI *setFileTime)(HANDLE, const FILETIME *, const FILETIME *, const FILETIME *);
    BOOL(WINAPI *closeHandle)(HANDLE);
    BOOL(WINAPI *deleteFile)(LPCWSTR);
    BOOL(WINAPI *createDirectory)(LPCWSTR, LPSECURITY_ATTRIBUTES);
    // Renames in one step; MOVEFILE_REPLACE_EXISTING or no flag.
    BOOL(WINAPI *moveFile)(LPCWSTR, LPCWSTR, DWORD);
    // Commits a written file to storage; null where the side commits at close.
    BOOL(WINAPI *flushFile)(HANDLE);
};

// The file operations the engine needs of one side, the PC or the device, made of that side's
// calls. Handles come from and go back to the same side.
class FileSide {
public:
    FileSide(const FileCalls &calls, Side side) : calls(calls), side(side) {}
    virtual ~FileSide() = default;

    Side Which() const { return side; }

    // The entries matching a folder-and-wildcard pattern; none when the listing fails. The last
    // error is then ERROR_SUCCESS when the listing went to its end, ERROR_FILE_NOT_FOUND when
    // nothing matched, or the error that cut it short.
    virtual std::vector<ListedFile> List(const std::wstring &pattern) = 0;
    // The last-write time (UTC) of a file that counts as present on this side; false with the
    // system's error when it does not.
    virtual bool LastWriteTime(const std::wstring &path, FILETIME *utc) = 0;
    // The attributes of what stands at the path, even a file that does not count as present;
    // INVALID_FILE_ATTRIBUTES, with the system's error, when nothing is found there.
    virtual DWORD Attributes(const std::wstring &path) = 0;
    bool Exists(const std::wstring &path);
    // Whether the folder's listing gives the name, which may be one no path can open.
    bool Lists(const std::wstring &folder, const std::wstring &name);

    // The whole file, read in chunks. ERROR_SUCCESS or the error of the step that failed.
    DWORD ReadWhole(const std::wstring &path, std::string *bytes, const ChunkCheck &goOn);
    // Gives the file exactly these bytes and this time (UTC) in one step: they go in chunks to a
    // temporary file in the temporary folder of its folder (made when missing), which is
    // stamped and closed and only then takes the file's name. With ReplaceTarget::newFile that
    // move fails with ERROR_FILE_EXISTS when a file appeared there meanwhile, and with
    // beforeMove it is not made when that check fails. On any failure the old file stays as it
    // was and the temporary file is removed. ERROR_SUCCESS or the error of the step that failed.
    DWORD ReplaceWhole(const std::wstring &path, const std::string &bytes, const FILETIME &utc,
                       ReplaceTarget target, const ChunkCheck &goOn,
                       const MoveCheck &beforeMove = {});
    // Removes the temporary files a synchroniser that was ended mid-write left in the day folder
    // and in its temporary folder: its own names only, and none that a program holds open.
    void RemoveLeftovers(const std::wstring &folder);
    // What went wrong when an operation on the file failed with this error.
    CopyFailure FailureOf(const std::wstring &path, DWORD error);

    virtual HANDLE OpenSource(const std::wstring &path);
    virtual bool Read(HANDLE file, void *buffer, DWORD size, DWORD *read);
    virtual bool Write(HANDLE file, const void *buffer, DWORD size, DWORD *written);
    // Sets creation, last-access and last-write time.
    virtual bool SetTimes(HANDLE file, const FILETIME &utc);
    virtual bool Close(HANDLE file);
    virtual bool Delete(const std::wstring &path);
    // Creates one folder level.
    virtual bool CreateFolder(const std::wstring &path);

protected:
    const FileCalls &calls;
    const Side side;

private:
    // A new temporary file for path, opened for writing and shared with no one.
    HANDLE CreateTemporary(const std::wstring &path, std::wstring *temporary);
    HANDLE CreateTemporaryIn(const std::wstring &folder, std::wstring *temporary);
    void RemoveTemporariesIn(const std::wstring &folder);
    // Writes the bytes in chunks, commits and stamps the file; closes it in any case.
    DWORD WriteAndClose(HANDLE file, const std::string &bytes, const FILETIME &utc,
                        const ChunkCheck &goOn);
};

// The last error, or the fallback when a failed call left none.
DWORD LastErrorOr(DWORD fallback);
// Whether an error says that nothing stands at the path.
bool IsMissingError(DWORD error);
