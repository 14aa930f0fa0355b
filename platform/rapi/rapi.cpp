#include "rapi.h"
#include "device_root.h"

#include <string>

namespace {

// The connected device's root; empty while no device is connected.
std::wstring deviceRoot;

// Flags a device file can be opened with; the others mean nothing there.
constexpr DWORD kDeviceFileFlags = 0xFFFF | FILE_FLAG_WRITE_THROUGH | FILE_FLAG_RANDOM_ACCESS;

bool Connected()
{
    if (deviceRoot.empty()) {
        SetLastError(ERROR_NOT_CONNECTED);
        return false;
    }
    return true;
}

// False, with the device's error, for arguments that the device does not take.
bool ArgumentsTaken(bool taken)
{
    if (!taken)
        SetLastError(ERROR_INVALID_PARAMETER);
    return taken;
}

bool HostPath(LPCWSTR devicePath, std::wstring *hostPath)
{
    return Connected() && ArgumentsTaken(devicePath != nullptr) &&
           MapDevicePath(deviceRoot, devicePath, hostPath);
}

bool IsDotEntry(const wchar_t *name)
{
    return lstrcmpW(name, L".") == 0 || lstrcmpW(name, L"..") == 0;
}

void CopyFindData(const WIN32_FIND_DATAW &host, PEG_FIND_DATA *device)
{
    device->dwFileAttributes = host.dwFileAttributes;
    device->ftCreationTime = host.ftCreationTime;
    device->ftLastAccessTime = host.ftLastAccessTime;
    device->ftLastWriteTime = host.ftLastWriteTime;
    device->nFileSizeHigh = host.nFileSizeHigh;
    device->nFileSizeLow = host.nFileSizeLow;
    lstrcpynW(device->cFileName, host.cFileName, ARRAYSIZE(device->cFileName));
}

// The next entry that the device would list: it has no "." and ".." entries.
bool NextDeviceEntry(HANDLE find, WIN32_FIND_DATAW *host)
{
    do {
        if (!FindNextFileW(find, host))
            return false;
    } while (IsDotEntry(host->cFileName));
    return true;
}

} // namespace

HRESULT WINAPI PegRapiInit()
{
    deviceRoot = ReadDeviceRoot();
    return deviceRoot.empty() ? E_FAIL : S_OK;
}

HRESULT WINAPI PegRapiUninit()
{
    deviceRoot.clear();
    return S_OK;
}

HANDLE WINAPI PegCreateFile(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode,
                            LPSECURITY_ATTRIBUTES securityAttributes, DWORD creationDisposition,
                            DWORD flagsAndAttributes, HANDLE templateFile)
{
    std::wstring path;
    if (!HostPath(fileName, &path) || !ArgumentsTaken(!securityAttributes && !templateFile))
        return INVALID_HANDLE_VALUE;
    return CreateFileW(path.c_str(), desiredAccess, shareMode, nullptr, creationDisposition,
                       flagsAndAttributes & kDeviceFileFlags, nullptr);
}

BOOL WINAPI PegReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead,
                        LPOVERLAPPED overlapped)
{
    if (!Connected() || !ArgumentsTaken(!overlapped && bytesRead))
        return FALSE;
    return ReadFile(file, buffer, bytesToRead, bytesRead, nullptr);
}

BOOL WINAPI PegWriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten,
                         LPOVERLAPPED overlapped)
{
    if (!Connected() || !ArgumentsTaken(!overlapped && bytesWritten))
        return FALSE;
    return WriteFile(file, buffer, bytesToWrite, bytesWritten, nullptr);
}

// Closing works without a connection, so that nothing stays open after a disconnect.
BOOL WINAPI PegCloseHandle(HANDLE object)
{
    return CloseHandle(object);
}

BOOL WINAPI PegGetFileTime(HANDLE file, LPFILETIME creationTime, LPFILETIME lastAccessTime,
                           LPFILETIME lastWriteTime)
{
    return Connected() && GetFileTime(file, creationTime, lastAccessTime, lastWriteTime);
}

BOOL WINAPI PegSetFileTime(HANDLE file, const FILETIME *creationTime,
                           const FILETIME *lastAccessTime, const FILETIME *lastWriteTime)
{
    return Connected() && SetFileTime(file, creationTime, lastAccessTime, lastWriteTime);
}

HANDLE WINAPI PegFindFirstFile(LPCWSTR fileName, PEG_FIND_DATA *findData)
{
    std::wstring pattern;
    if (!HostPath(fileName, &pattern))
        return INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAW host;
    HANDLE find = FindFirstFileW(pattern.c_str(), &host);
    if (find == INVALID_HANDLE_VALUE)
        return INVALID_HANDLE_VALUE;
    if (IsDotEntry(host.cFileName) && !NextDeviceEntry(find, &host)) {
        FindClose(find);
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    CopyFindData(host, findData);
    return find;
}

BOOL WINAPI PegFindNextFile(HANDLE find, PEG_FIND_DATA *findData)
{
    if (!Connected())
        return FALSE;
    WIN32_FIND_DATAW host;
    if (!NextDeviceEntry(find, &host))
        return FALSE;
    CopyFindData(host, findData);
    return TRUE;
}

BOOL WINAPI PegFindClose(HANDLE find)
{
    return FindClose(find);
}

BOOL WINAPI PegCreateDirectory(LPCWSTR pathName, LPSECURITY_ATTRIBUTES securityAttributes)
{
    std::wstring path;
    if (!HostPath(pathName, &path) || !ArgumentsTaken(!securityAttributes))
        return FALSE;
    return CreateDirectoryW(path.c_str(), nullptr);
}

BOOL WINAPI PegDeleteFile(LPCWSTR fileName)
{
    std::wstring path;
    return HostPath(fileName, &path) && DeleteFileW(path.c_str());
}
