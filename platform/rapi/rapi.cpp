#include "rapi.h"
#include "device_root.h"

#include <string>

namespace {

// The connected device's root; empty while no device is connected.
std::wstring deviceRoot;

// Flags a device file can be opened with; the others mean nothing there.
constexpr DWORD kDeviceFileFlags = 0xFFFF | FILE_FLAG_WRITE_THROUGH | FILE_FLAG_RANDOM_ACCESS;

bool HostPath(LPCWSTR devicePath, std::wstring *hostPath)
{
    if (deviceRoot.empty()) {
        SetLastError(ERROR_NOT_CONNECTED);
        return false;
    }
    if (!devicePath) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    return MapDevicePath(deviceRoot, devicePath, hostPath);
}

bool Connected()
{
    if (deviceRoot.empty()) {
        SetLastError(ERROR_NOT_CONNECTED);
        return false;
    }
    return true;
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

HRESULT PegRapiInit()
{
    deviceRoot = ReadDeviceRoot();
    return deviceRoot.empty() ? E_FAIL : S_OK;
}

HRESULT PegRapiUninit()
{
    deviceRoot.clear();
    return S_OK;
}

HANDLE PegCreateFile(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode,
                     LPSECURITY_ATTRIBUTES securityAttributes, DWORD creationDisposition,
                     DWORD flagsAndAttributes, HANDLE templateFile)
{
    std::wstring path;
    if (!HostPath(fileName, &path))
        return INVALID_HANDLE_VALUE;
    if (securityAttributes || templateFile) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    return CreateFileW(path.c_str(), desiredAccess, shareMode, nullptr, creationDisposition,
                       flagsAndAttributes & kDeviceFileFlags, nullptr);
}

BOOL PegReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead,
                 LPOVERLAPPED overlapped)
{
    if (!Connected())
        return FALSE;
    if (overlapped || !bytesRead) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return ReadFile(file, buffer, bytesToRead, bytesRead, nullptr);
}

BOOL PegWriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten,
                  LPOVERLAPPED overlapped)
{
    if (!Connected())
        return FALSE;
    if (overlapped || !bytesWritten) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return WriteFile(file, buffer, bytesToWrite, bytesWritten, nullptr);
}

// Closing works without a connection, so that nothing stays open after a disconnect.
BOOL PegCloseHandle(HANDLE object)
{
    return CloseHandle(object);
}

BOOL PegGetFileTime(HANDLE file, LPFILETIME creationTime, LPFILETIME lastAccessTime,
                    LPFILETIME lastWriteTime)
{
    return Connected() && GetFileTime(file, creationTime, lastAccessTime, lastWriteTime);
}

BOOL PegSetFileTime(HANDLE file, const FILETIME *creationTime, const FILETIME *lastAccessTime,
                    const FILETIME *lastWriteTime)
{
    return Connected() && SetFileTime(file, creationTime, lastAccessTime, lastWriteTime);
}

HANDLE PegFindFirstFile(LPCWSTR fileName, PEG_FIND_DATA *findData)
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

BOOL PegFindNextFile(HANDLE find, PEG_FIND_DATA *findData)
{
    if (!Connected())
        return FALSE;
    WIN32_FIND_DATAW host;
    if (!NextDeviceEntry(find, &host))
        return FALSE;
    CopyFindData(host, findData);
    return TRUE;
}

BOOL PegFindClose(HANDLE find)
{
    return FindClose(find);
}

BOOL PegCreateDirectory(LPCWSTR pathName, LPSECURITY_ATTRIBUTES securityAttributes)
{
    std::wstring path;
    if (!HostPath(pathName, &path))
        return FALSE;
    if (securityAttributes) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return CreateDirectoryW(path.c_str(), nullptr);
}

BOOL PegDeleteFile(LPCWSTR fileName)
{
    std::wstring path;
    return HostPath(fileName, &path) && DeleteFileW(path.c_str());
}
