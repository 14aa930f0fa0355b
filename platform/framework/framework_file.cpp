/*
 * Wraps one Win32 file handle and offers path-based calls for a file's times, size and attributes.
 * INVALID_HANDLE_VALUE marks the closed state, which Read, Write and Close test before they touch
 * the handle. GetStatus and SetStatus need no open CFile and convert times through CTime, so
 * fractions of a second are lost.
 */
#include "framework_file.h"

CFile::~CFile()
{
    Close();
}

BOOL CFile::Open(const wchar_t *path, UINT flags)
{
    // An object can be opened again; without this its earlier handle would leak.
    Close();
    DWORD access = GENERIC_READ;
    // modeRead is 0 and cannot be tested, so reading is what remains when neither write bit is
    // set; modeWrite wins if both are given.
    if (flags & modeWrite)
        access = GENERIC_WRITE;
    else if (flags & modeReadWrite)
        access = GENERIC_READ | GENERIC_WRITE;
    DWORD share = 0;
    if (flags & shareDenyWrite)
        share = FILE_SHARE_READ;
    else if (flags & shareDenyNone)
        share = FILE_SHARE_READ | FILE_SHARE_WRITE;
    DWORD creation = (flags & modeCreate) ? CREATE_ALWAYS : OPEN_EXISTING;
    handle = CreateFileW(path, access, share, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
    return IsOpen();
}

UINT CFile::Read(void *buffer, UINT count)
{
    DWORD read = 0;
    if (!IsOpen() || !ReadFile(handle, buffer, count, &read, nullptr))
        return 0;
    return read;
}

BOOL CFile::Write(const void *buffer, UINT count)
{
    DWORD written = 0;
    return IsOpen() && WriteFile(handle, buffer, count, &written, nullptr) && written == count;
}

void CFile::Close()
{
    if (IsOpen())
        CloseHandle(handle);
    // After the reset a second Close, or the destructor after a Close, does nothing.
    handle = INVALID_HANDLE_VALUE;
}

BOOL CFile::GetStatus(const wchar_t *path, CFileStatus &status)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path, GetFileExInfoStandard, &data))
        return FALSE;
    status.m_ctime = CTime(data.ftCreationTime);
    status.m_mtime = CTime(data.ftLastWriteTime);
    status.m_atime = CTime(data.ftLastAccessTime);
    // The size comes in two 32-bit halves: high 1 and low 5 give 4294967296 + 5 = 4294967301.
    status.m_size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    status.m_attribute = data.dwFileAttributes;
    return TRUE;
}

BOOL CFile::SetStatus(const wchar_t *path, const CFileStatus &status)
{
    FILETIME creation, access, write;
    // A time of 0, or one that GetAsFileTime refuses, is passed as null below, which leaves that
    // time of the file unchanged.
    bool hasCreation = status.m_ctime.GetTime() != 0 && status.m_ctime.GetAsFileTime(&creation);
    bool hasAccess = status.m_atime.GetTime() != 0 && status.m_atime.GetAsFileTime(&access);
    bool hasWrite = status.m_mtime.GetTime() != 0 && status.m_mtime.GetAsFileTime(&write);
    // A read-only file takes no new times: it is made writable first, its attributes set last.
    DWORD current = GetFileAttributesW(path);
    // INVALID_FILE_ATTRIBUTES has all bits set, so it is ruled out before the read-only bit is
    // tested.
    if (current != INVALID_FILE_ATTRIBUTES && (current & FILE_ATTRIBUTE_READONLY) &&
        !SetFileAttributesW(path, current & ~FILE_ATTRIBUTE_READONLY))
        return FALSE;
    HANDLE file = CreateFileW(path, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return FALSE;
    BOOL timesSet = SetFileTime(file, hasCreation ? &creation : nullptr, hasAccess ? &access : nullptr,
                                hasWrite ? &write : nullptr);
    CloseHandle(file);
    // An attribute word of 0 is replaced by FILE_ATTRIBUTE_NORMAL, which stands for a file with no
    // other attributes.
    DWORD attributes = status.m_attribute ? status.m_attribute : FILE_ATTRIBUTE_NORMAL;
    return timesSet && SetFileAttributesW(path, attributes);
}

BOOL CFile::Remove(const wchar_t *path)
{
    return DeleteFileW(path);
}
