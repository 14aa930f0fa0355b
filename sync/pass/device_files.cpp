/*
 * Serves the device side by handing a table of remote calls to the base class and doing the
 * listing, time and attribute look-ups itself. Each look-up answers through both its return value
 * and the last error, so the error is restored or set after a handle is closed.
 */
#include "device_files.h"
#include "rapi.h"

namespace {

const FileCalls kDeviceCalls = {PegCreateFile,  PegReadFile,   PegWriteFile,
                                PegSetFileTime, PegCloseHandle, PegDeleteFile,
                                PegCreateDirectory, PegMoveFileEx, nullptr};

} // namespace

DeviceFiles::DeviceFiles() : FileSide(kDeviceCalls, Side::Device) {}

std::vector<ListedFile> DeviceFiles::List(const std::wstring &pattern)
{
    std::vector<ListedFile> files;
    PEG_FIND_DATA found;
    HANDLE find = PegFindFirstFile(pattern.c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return files;
    do {
        // The size arrives as two 32-bit halves: high 1 and low 5 make 4294967301.
        files.push_back({found.cFileName, found.dwFileAttributes, found.ftLastWriteTime,
                         (static_cast<uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow});
    } while (PegFindNextFile(find, &found));
    // Taken before the close, which may overwrite it. Running out of entries is the normal end and
    // becomes ERROR_SUCCESS; another code tells the caller that the list was cut short.
    const DWORD error = GetLastError();
    PegFindClose(find);
    SetLastError(error == ERROR_NO_MORE_FILES ? ERROR_SUCCESS : error);
    return files;
}

bool DeviceFiles::LastWriteTime(const std::wstring &path, FILETIME *utc)
{
    HANDLE file = PegCreateFile(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool read = PegGetFileTime(file, nullptr, nullptr, utc) != FALSE;
    DWORD error = GetLastError();
    PegCloseHandle(file);
    SetLastError(error);
    return read;
}

DWORD DeviceFiles::Attributes(const std::wstring &path)
{
    PEG_FIND_DATA found;
    HANDLE find = PegFindFirstFile(path.c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return INVALID_FILE_ATTRIBUTES;
    PegFindClose(find);
    SetLastError(ERROR_SUCCESS);
    return found.dwFileAttributes;
}
