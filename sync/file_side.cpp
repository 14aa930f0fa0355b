/*
 * Carries out the file operations common to both sides by passing them to the side's table of
 * calls and turning BOOL into bool. The error of a failed call is not kept here, so a caller must
 * read it before making another call.
 */
#include "file_side.h"

// Asks only to read and lets others read, so a read-only file that DeviceFiles::LastWriteTime
// reports as missing can still be opened here.
HANDLE FileSide::OpenSource(const std::wstring &path)
{
    return calls.createFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool FileSide::Read(HANDLE file, void *buffer, DWORD size, DWORD *read)
{
    return calls.readFile(file, buffer, size, read, nullptr) != FALSE;
}

bool FileSide::Write(HANDLE file, const void *buffer, DWORD size, DWORD *written)
{
    return calls.writeFile(file, buffer, size, written, nullptr) != FALSE;
}

bool FileSide::SetTimes(HANDLE file, const FILETIME &utc)
{
    return calls.setFileTime(file, &utc, &utc, &utc) != FALSE;
}

bool FileSide::Close(HANDLE file)
{
    return calls.closeHandle(file) != FALSE;
}

bool FileSide::Delete(const std::wstring &path)
{
    return calls.deleteFile(path.c_str()) != FALSE;
}

bool FileSide::CreateFolder(const std::wstring &path)
{
    return calls.createDirectory(path.c_str(), nullptr) != FALSE;
}
