#pragma once
#include "file_replace.h"

#include <windows.h>
#include <string>
#include <vector>

struct ListedFile {
    std::wstring name;
    DWORD attributes;
    FILETIME lastWrite; // UTC
};

// Files are moved in chunks of this many bytes.
inline constexpr DWORD kChunkBytes = 256;

// The Win32-shaped calls through which one side's files are reached.
struct FileCalls {
    HANDLE(WINAPI *createFile)(LPCWSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE);
    BOOL(WINAPI *readFile)(HANDLE, LPVOID, DWORD, LPDWORD, LPOVERLAPPED);
    BOOL(WINAPI *writeFile)(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED);
    BOOL(WINAPI *setFileTime)(HANDLE, const FILETIME *, const FILETIME *, const FILETIME *);
    BOOL(WINAPI *closeHandle)(HANDLE);
    BOOL(WINAPI *deleteFile)(LPCWSTR);
    BOOL(WINAPI *createDirectory)(LPCWSTR, LPSECURITY_ATTRIBUTES);
};

// The file operations the engine needs of one side, the PC or the device, made of that side's
// calls. Handles come from and go back to the same side.
class FileSide {
public:
    explicit FileSide(const FileCalls &calls) : calls(calls) {}
    virtual ~FileSide() = default;

    // The entries matching a folder-and-wildcard pattern; none when the listing fails.
    virtual std::vector<ListedFile> List(const std::wstring &pattern) = 0;
    // The last-write time (UTC) of a file that counts as present on this side.
    virtual bool LastWriteTime(const std::wstring &path, FILETIME *utc) = 0;
    // Whether anything stands at the path, even a file that does not count as present.
    virtual bool Exists(const std::wstring &path) = 0;
    // Gives the file exactly these bytes and this time (UTC) in one step; on failure the old
    // file stays as it was. With ReplaceTarget::newFile a file standing there makes it fail with
    // ERROR_FILE_EXISTS. ERROR_SUCCESS or the error of the step that failed.
    virtual DWORD ReplaceWhole(const std::wstring &path, const std::string &bytes,
                               const FILETIME &utc, ReplaceTarget target) = 0;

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
};
