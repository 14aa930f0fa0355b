#pragma once
#include <windows.h>

// The desktop side of the remote file API: file calls executed on the connected device.
// Paths are device paths ("\Voredod\DailyData\20020403.dat"); handles are valid only for
// these calls. When no device is connected every call fails at once.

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

// S_OK when the device is there; E_FAIL when it is not (no setting, or its root is missing).
HRESULT PegRapiInit();
HRESULT PegRapiUninit();

HANDLE PegCreateFile(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode,
                     LPSECURITY_ATTRIBUTES securityAttributes, DWORD creationDisposition,
                     DWORD flagsAndAttributes, HANDLE templateFile);
BOOL PegReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead,
                 LPOVERLAPPED overlapped);
BOOL PegWriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten,
                  LPOVERLAPPED overlapped);
BOOL PegCloseHandle(HANDLE object);
BOOL PegGetFileTime(HANDLE file, LPFILETIME creationTime, LPFILETIME lastAccessTime,
                    LPFILETIME lastWriteTime);
BOOL PegSetFileTime(HANDLE file, const FILETIME *creationTime, const FILETIME *lastAccessTime,
                    const FILETIME *lastWriteTime);
HANDLE PegFindFirstFile(LPCWSTR fileName, PEG_FIND_DATA *findData);
BOOL PegFindNextFile(HANDLE find, PEG_FIND_DATA *findData);
BOOL PegFindClose(HANDLE find);
BOOL PegCreateDirectory(LPCWSTR pathName, LPSECURITY_ATTRIBUTES securityAttributes);
BOOL PegDeleteFile(LPCWSTR fileName);
