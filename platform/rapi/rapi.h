#pragma once
#include <windows.h>

// The desktop side of the remote file API: file calls executed on the connected device.
// Paths are device paths ("\Voredod\DailyData\20020403.dat") of up to 259 characters; handles
// are valid only for these calls. When no device is connected every call fails at once. What the
// device refuses is refused here too, whoever runs the calls: writing to, replacing or deleting a
// read-only file (ERROR_ACCESS_DENIED). Nothing outside the device is reached: a path that leaves
// the device's drive, also through a link, gives ERROR_ACCESS_DENIED, and one naming a host
// device (NUL, COM1.dat, ...) ERROR_INVALID_NAME.

// Where the device is found: a host folder standing for the device's drive, the REG_SZ value
// "Root" of this key under HKEY_CURRENT_USER.
inline constexpr wchar_t kRemoteDeviceKey[] = L"Software\\Vemo\\RemoteDevice";
inline constexpr wchar_t kRemoteDeviceRootValue[] = L"Root";

struct PEG_FIND_DATA {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    WCHAR cFileName[MAX_PATH];
};

// Declared like the platform's own file calls, so either can serve through one function pointer.
// S_OK when the device is there; E_FAIL when it is not (no setting, or its root is missing).
HRESULT WINAPI PegRapiInit();
HRESULT WINAPI PegRapiUninit();

HANDLE WINAPI PegCreateFile(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode,
                            LPSECURITY_ATTRIBUTES securityAttributes, DWORD creationDisposition,
                            DWORD flagsAndAttributes, HANDLE templateFile);
BOOL WINAPI PegReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead,
                        LPOVERLAPPED overlapped);
BOOL WINAPI PegWriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten,
                         LPOVERLAPPED overlapped);
BOOL WINAPI PegCloseHandle(HANDLE object);
BOOL WINAPI PegGetFileTime(HANDLE file, LPFILETIME creationTime, LPFILETIME lastAccessTime,
                           LPFILETIME lastWriteTime);
BOOL WINAPI PegSetFileTime(HANDLE file, const FILETIME *creationTime,
                           const FILETIME *lastAccessTime, const FILETIME *lastWriteTime);
HANDLE WINAPI PegFindFirstFile(LPCWSTR fileName, PEG_FIND_DATA *findData);
BOOL WINAPI PegFindNextFile(HANDLE find, PEG_FIND_DATA *findData);
BOOL WINAPI PegFindClose(HANDLE find);
BOOL WINAPI PegCreateDirectory(LPCWSTR pathName, LPSECURITY_ATTRIBUTES securityAttributes);
BOOL WINAPI PegDeleteFile(LPCWSTR fileName);
// Renames a file in one step; with MOVEFILE_REPLACE_EXISTING the new name's old file is replaced,
// otherwise a file standing there makes it fail with ERROR_ALREADY_EXISTS. No other flag is taken.
BOOL WINAPI PegMoveFileEx(LPCWSTR existingFileName, LPCWSTR newFileName, DWORD flags);
