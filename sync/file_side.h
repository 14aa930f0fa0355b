#pragma once
#include <windows.h>
#include <string>
#include <vector>

struct ListedFile {
    std::wstring name;
    DWORD attributes;
};

// The file operations the engine needs of one side, the PC or the device. Handles come from
// and go back to the same side.
class FileSide {
public:
    virtual ~FileSide() = default;
    // The entries matching a folder-and-wildcard pattern; none when the listing fails.
    virtual std::vector<ListedFile> List(const std::wstring &pattern) = 0;
    // The last-write time (UTC) of a file that counts as present on this side.
    virtual bool LastWriteTime(const std::wstring &path, FILETIME *utc) = 0;
    virtual HANDLE OpenSource(const std::wstring &path) = 0;
    // Creates or empties the file.
    virtual HANDLE CreateTarget(const std::wstring &path) = 0;
    virtual bool Read(HANDLE file, void *buffer, DWORD size, DWORD *read) = 0;
    virtual bool Write(HANDLE file, const void *buffer, DWORD size, DWORD *written) = 0;
    // Sets creation, last-access and last-write time.
    virtual bool SetTimes(HANDLE file, const FILETIME &utc) = 0;
    virtual bool Close(HANDLE file) = 0;
    virtual bool Delete(const std::wstring &path) = 0;
    // Creates one folder level.
    virtual bool CreateFolder(const std::wstring &path) = 0;
};
