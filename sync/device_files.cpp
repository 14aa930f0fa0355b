#include "device_files.h"
#include "rapi.h"

std::vector<ListedFile> DeviceFiles::List(const std::wstring &pattern)
{
    std::vector<ListedFile> files;
    PEG_FIND_DATA found;
    HANDLE find = PegFindFirstFile(pattern.c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return files;
    do {
        files.push_back({found.cFileName, found.dwFileAttributes});
    } while (PegFindNextFile(find, &found));
    PegFindClose(find);
    return files;
}

bool DeviceFiles::LastWriteTime(const std::wstring &path, FILETIME *utc)
{
    HANDLE file = PegCreateFile(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool read = PegGetFileTime(file, nullptr, nullptr, utc) != FALSE;
    PegCloseHandle(file);
    return read;
}

HANDLE DeviceFiles::OpenSource(const std::wstring &path)
{
    return PegCreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

HANDLE DeviceFiles::CreateTarget(const std::wstring &path)
{
    return PegCreateFile(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool DeviceFiles::Read(HANDLE file, void *buffer, DWORD size, DWORD *read)
{
    return PegReadFile(file, buffer, size, read, nullptr) != FALSE;
}

bool DeviceFiles::Write(HANDLE file, const void *buffer, DWORD size, DWORD *written)
{
    return PegWriteFile(file, buffer, size, written, nullptr) != FALSE;
}

bool DeviceFiles::SetTimes(HANDLE file, const FILETIME &utc)
{
    return PegSetFileTime(file, &utc, &utc, &utc) != FALSE;
}

bool DeviceFiles::Close(HANDLE file)
{
    return PegCloseHandle(file) != FALSE;
}

bool DeviceFiles::Delete(const std::wstring &path)
{
    return PegDeleteFile(path.c_str()) != FALSE;
}

bool DeviceFiles::CreateFolder(const std::wstring &path)
{
    return PegCreateDirectory(path.c_str(), nullptr) != FALSE;
}
