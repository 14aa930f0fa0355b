#include "pc_files.h"

namespace {

BOOL WINAPI MoveWrittenThrough(LPCWSTR from, LPCWSTR to, DWORD flags)
{
    return MoveFileExW(from, to, flags | MOVEFILE_WRITE_THROUGH);
}

const FileCalls kPcCalls = {CreateFileW,      ReadFile,           WriteFile,
                            SetFileTime,      CloseHandle,        DeleteFileW,
                            CreateDirectoryW, MoveWrittenThrough, FlushFileBuffers};

} // namespace

PcFiles::PcFiles() : FileSide(kPcCalls, Side::Pc) {}

// Folders are listed too, with their attributes for the caller to filter by. A search that cannot
// start gives an empty list, the same as no match.
std::vector<ListedFile> PcFiles::List(const std::wstring &pattern)
{
    std::vector<ListedFile> files;
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW(pattern.c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return files;
    do {
        files.push_back({found.cFileName, found.dwFileAttributes, found.ftLastWriteTime});
    } while (FindNextFileW(find, &found));
    FindClose(find);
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
