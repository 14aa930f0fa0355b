#include "pc_files.h"

std::vector<ListedFile> PcFiles::List(const std::wstring &pattern)
{
    std::vector<ListedFile> files;
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW(pattern.c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return files;
    do {
        files.push_back({found.cFileName, found.dwFileAttributes});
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

HANDLE PcFiles::OpenSource(const std::wstring &path)
{
    return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

HANDLE PcFiles::CreateTarget(const std::wstring &path)
{
    return CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool PcFiles::Read(HANDLE file, void *buffer, DWORD size, DWORD *read)
{
    return ReadFile(file, buffer, size, read, nullptr) != FALSE;
}

bool PcFiles::Write(HANDLE file, const void *buffer, DWORD size, DWORD *written)
{
    return WriteFile(file, buffer, size, written, nullptr) != FALSE;
}

bool PcFiles::SetTimes(HANDLE file, const FILETIME &utc)
{
    return SetFileTime(file, &utc, &utc, &utc) != FALSE;
}

bool PcFiles::Close(HANDLE file)
{
    return CloseHandle(file) != FALSE;
}

bool PcFiles::Delete(const std::wstring &path)
{
    return DeleteFileW(path.c_str()) != FALSE;
}

bool PcFiles::CreateFolder(const std::wstring &path)
{
    return CreateDirectoryW(path.c_str(), nullptr) != FALSE;
}
