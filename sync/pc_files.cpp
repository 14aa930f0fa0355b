#include "pc_files.h"

namespace {

const FileCalls kPcCalls = {CreateFileW, ReadFile,    WriteFile,       SetFileTime,
                            CloseHandle, DeleteFileW, CreateDirectoryW};

} // namespace

PcFiles::PcFiles() : FileSide(kPcCalls) {}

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

bool PcFiles::Exists(const std::wstring &path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES ||
           GetLastError() != ERROR_FILE_NOT_FOUND;
}

DWORD PcFiles::ReplaceWhole(const std::wstring &path, const std::string &bytes,
                            const FILETIME &utc, ReplaceTarget target)
{
    DWORD error = ReplaceWholeFile(path.c_str(), bytes.data(), bytes.size(), target);
    if (error != ERROR_SUCCESS)
        return error;
    HANDLE file = CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError();
    error = SetTimes(file, utc) ? ERROR_SUCCESS : GetLastError();
    if (!Close(file) && error == ERROR_SUCCESS)
        error = GetLastError();
    return error;
}
