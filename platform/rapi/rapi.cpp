#include "rapi.h"
#include "device_root.h"

#include <string>
#include <unordered_set>

namespace {

// The connected device's root, and where it really is; empty while no device is connected.
std::wstring deviceRoot;
std::wstring resolvedRoot;
// Folders found inside the device during this connection. Finding out again costs more than
// the call it guards; a folder swapped for a link later is a change made on the host itself,
// which could as well come between a check and its call.
std::unordered_set<std::wstring> foldersInside;

// Flags a device file can be opened with; the others mean nothing there.
constexpr DWORD kDeviceFileFlags = 0xFFFF | FILE_FLAG_WRITE_THROUGH | FILE_FLAG_RANDOM_ACCESS;
constexpr DWORD kWriteAccess = GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA | FILE_APPEND_DATA;

bool Connected()
{
    if (deviceRoot.empty()) {
        SetLastError(ERROR_NOT_CONNECTED);
        return false;
    }
    return true;
}

bool Refuse(DWORD error)
{
    SetLastError(error);
    return false;
}

// False, with the device's error, for arguments that the device does not take.
bool ArgumentsTaken(bool taken)
{
    return taken || Refuse(ERROR_INVALID_PARAMETER);
}

// The folder that holds a host path: a link on the way must not lead out of the device.
bool FolderInsideDevice(const std::wstring &hostPath)
{
    std::wstring folder = hostPath.substr(0, hostPath.rfind(L'\\'));
    if (foldersInside.count(folder))
        return true;
    std::wstring location = ResolvedLocation(folder);
    if (location.empty())
        return Refuse(ERROR_PATH_NOT_FOUND);
    if (!LocationInside(resolvedRoot, location))
        return Refuse(ERROR_ACCESS_DENIED);
    foldersInside.insert(folder);
    return true;
}

// The host path of a device path whose folder is on the device.
bool HostPath(LPCWSTR devicePath, std::wstring *hostPath)
{
    return Connected() && ArgumentsTaken(devicePath != nullptr) &&
           MapDevicePath(deviceRoot, devicePath, hostPath) && FolderInsideDevice(*hostPath);
}

// Whether an existing file is read-only; false, with the error, when it cannot be looked at.
bool ReadOnly(const std::wstring &hostPath, bool *readOnly)
{
    DWORD attributes = GetFileAttributesW(hostPath.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    *readOnly = (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    return true;
}

// An existing file may be opened as asked: it leads nowhere outside the device, and a read-only
// one is neither written nor emptied.
bool OpenAllowed(const std::wstring &hostPath, DWORD attributes, DWORD desiredAccess,
                 DWORD creationDisposition)
{
    if (!LocationInside(resolvedRoot, ResolvedLocation(hostPath)))
        return Refuse(ERROR_ACCESS_DENIED);
    const bool writes = (desiredAccess & kWriteAccess) != 0 ||
                        creationDisposition == CREATE_ALWAYS ||
                        creationDisposition == TRUNCATE_EXISTING;
    return !(writes && (attributes & FILE_ATTRIBUTE_READONLY)) || Refuse(ERROR_ACCESS_DENIED);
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
    foldersInside.clear();
    deviceRoot = ReadDeviceRoot();
    resolvedRoot = deviceRoot.empty() ? std::wstring() : ResolvedLocation(deviceRoot);
    if (resolvedRoot.empty())
        deviceRoot.clear();
    return deviceRoot.empty() ? E_FAIL : S_OK;
}

HRESULT WINAPI PegRapiUninit()
{
    foldersInside.clear();
    deviceRoot.clear();
    resolvedRoot.clear();
    return S_OK;
}

HANDLE WINAPI PegCreateFile(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode,
                            LPSECURITY_ATTRIBUTES securityAttributes, DWORD creationDisposition,
                            DWORD flagsAndAttributes, HANDLE templateFile)
{
    std::wstring path;
    if (!HostPath(fileName, &path) || !ArgumentsTaken(!securityAttributes && !templateFile))
        return INVALID_HANDLE_VALUE;
    const DWORD flags = flagsAndAttributes & kDeviceFileFlags;
    if (creationDisposition != CREATE_NEW) {
        DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES) {
            if (!OpenAllowed(path, attributes, desiredAccess, creationDisposition))
                return INVALID_HANDLE_VALUE;
        } else if (GetLastError() == ERROR_FILE_NOT_FOUND &&
                   (creationDisposition == CREATE_ALWAYS || creationDisposition == OPEN_ALWAYS)) {
            // Created only where nothing stands, so that no dangling link is followed out.
            creationDisposition = CREATE_NEW;
        } else {
            return INVALID_HANDLE_VALUE;
        }
    }
    return CreateFileW(path.c_str(), desiredAccess, shareMode, nullptr, creationDisposition, flags,
                       nullptr);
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
    bool readOnly = false;
    return HostPath(fileName, &path) && ReadOnly(path, &readOnly) &&
           (!readOnly || Refuse(ERROR_ACCESS_DENIED)) && DeleteFileW(path.c_str());
}

// A link at either name is moved or replaced itself; nothing it points to is touched.
BOOL WINAPI PegMoveFileEx(LPCWSTR existingFileName, LPCWSTR newFileName, DWORD flags)
{
    std::wstring from, to;
    if (!HostPath(existingFileName, &from) || !HostPath(newFileName, &to) ||
        !ArgumentsTaken((flags & ~MOVEFILE_REPLACE_EXISTING) == 0))
        return FALSE;
    bool readOnly = false;
    if ((flags & MOVEFILE_REPLACE_EXISTING) && ReadOnly(to, &readOnly) && readOnly)
        return Refuse(ERROR_ACCESS_DENIED);
    return MoveFileExW(from.c_str(), to.c_str(), flags | MOVEFILE_WRITE_THROUGH);
}
