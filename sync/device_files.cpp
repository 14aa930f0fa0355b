#include "device_files.h"
#include "rapi.h"

namespace {

HANDLE OpenToReadTime(const std::wstring &path)
{
    return PegCreateFile(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

const FileCalls kDeviceCalls = {PegCreateFile,  PegReadFile,   PegWriteFile,      PegSetFileTime,
                                PegCloseHandle, PegDeleteFile, PegCreateDirectory};

} // namespace

DeviceFiles::DeviceFiles() : FileSide(kDeviceCalls) {}

std::vector<ListedFile> DeviceFiles::List(const std::wstring &pattern)
{
    std::vector<ListedFile> files;
    PEG_FIND_DATA found;
    HANDLE find = PegFindFirstFile(pattern.c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return files;
    do {
        files.push_back({found.cFileName, found.dwFileAttributes, found.ftLastWriteTime});
    } while (PegFindNextFile(find, &found));
    PegFindClose(find);
    return files;
}

bool DeviceFiles::LastWriteTime(const std::wstring &path, FILETIME *utc)
{
    HANDLE file = OpenToReadTime(path);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool read = PegGetFileTime(file, nullptr, nullptr, utc) != FALSE;
    PegCloseHandle(file);
    return read;
}

bool DeviceFiles::CountsAsPresent(const std::wstring &path)
{
    HANDLE file = OpenToReadTime(path);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    PegCloseHandle(file);
    return true;
}
