/*
 * Supplies the PC's half of the file access: a table of Win32 calls handed to FileSide, and the
 * listing, time and attribute queries made directly on a path. Failures are told through the
 * return value, with the reason left in the thread's last error.
 */
#include "pc_files.h"

namespace {

// A read-only file is not replaced, as on the device; Wine's move would replace it.
BOOL WINAPI MoveWrittenThrough(LPCWSTR from, LPCWSTR to, DWORD flags)
{
    if (flags & MOVEFILE_REPLACE_EXISTING) {
        const DWORD attributes = GetFileAttributesW(to);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) {
            SetLastError(ERROR_ACCESS_DENIED);
            return FALSE;
        }
    }
    // Write-through holds the call until the move has reached the disk.
    return MoveFileExW(from, to, flags | MOVEFILE_WRITE_THROUGH);
}

const FileCalls kPcCalls = {CreateFileW,      ReadFile,           WriteFile,
                            SetFileTime,      CloseHandle,        DeleteFileW,
                            CreateDirectoryW, MoveWrittenThrough, FlushFileBuffers};

} // namespace

PcFiles::PcFiles() : FileSide(kPcCalls, Side::Pc) {}

std::vector<ListedFile> PcFiles::List(const std::wstring &pattern)
{
    std::vector<ListedFile> files;
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW(pattern.c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return files;
    do {
        files.push_back({found.cFileName, found.dwFileAttributes, found.ftLastWriteTime,
                         (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow});
    } while (FindNextFileW(find, &found));
    const DWORD error = GetLastError();
    FindClose(find);
    // FindClose may change the last error, so the loop's error is saved before it and set again
    // after. Running out of files becomes ERROR_SUCCESS; another error tells the caller that the
    // list may be only part of the folder.
    SetLastError(error == ERROR_NO_MORE_FILES ? ERROR_SUCCESS : error);
    return files;
}

bool PcFiles::LastWriteTime(const std::wstring &path, FILETIME *utc)
{
    WIN32_FILE_ATTRIBUTE_DATA status;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &status))
        return false;
    *utc = status.ftLastWriteTime;
    return true;
}

DWORD PcFiles::Attributes(const std::wstring &path)
{
    return GetFileAttributesW(path.c_str());
}
