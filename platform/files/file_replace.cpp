/*
 * Replaces a file by writing its new content to a temporary file in the same folder and then
 * renaming that over the target. BeginReplacement checks the target and makes the temporary, the
 * content is written and its handle closed, and FinishReplacement moves it into place or deletes
 * it; ReplaceWholeFile runs these steps for content held in memory. Each step passes on a Win32
 * error code, and a write error handed to FinishReplacement prevents the move.
 */
#include "file_replace.h"
#include <cstdint>
#include <cwchar>

namespace {

// Shared by the whole process and not locked; SIZE_MAX means no limit.
size_t writeLimit = SIZE_MAX;

// The folder part of a path, without its final backslash; "." for a bare name.
bool FolderOf(const wchar_t *path, wchar_t *folder, size_t capacity)
{
    const wchar_t *slash = wcsrchr(path, L'\\');
    const wchar_t *forward = wcsrchr(path, L'/');
    if (forward != nullptr && (slash == nullptr || forward > slash))
        slash = forward;
    if (slash == nullptr)
        return wcscpy_s(folder, capacity, L".") == 0;
    // For "a\b/c.dat" the later separator counts, so length is 3 and the folder is "a\b".
    size_t length = static_cast<size_t>(slash - path);
    // A file in a root ("\name", "C:\name") keeps the root's backslash.
    if (length == 0 || path[length - 1] == L':')
        ++length;
    if (length >= capacity)
        return false;
    wmemcpy(folder, path, length);
    folder[length] = L'\0';
    return true;
}

// Whether an existing target may be replaced: it must not be read-only or a folder.
DWORD CheckTarget(const wchar_t *path, ReplaceTarget target)
{
    DWORD attributes = GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        // Only a missing file counts as a free place. A missing folder gives another code, which
        // is returned, so no temporary is made.
        DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : error;
    }
    if (target == ReplaceTarget::newFile)
        return ERROR_FILE_EXISTS;
    if (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))
        return ERROR_ACCESS_DENIED;
    return ERROR_SUCCESS;
}

DWORD WriteAll(HANDLE file, const void *bytes, size_t size)
{
    const char *next = static_cast<const char *>(bytes);
    // With a limit of 65537 and 140000 bytes, chunks of 65536 and 1 are written, and the check
    // after the loop then reports ERROR_DISK_FULL.
    size_t allowed = size < writeLimit ? size : writeLimit;
    while (allowed > 0) {
        DWORD chunk = allowed > 0x10000 ? 0x10000 : static_cast<DWORD>(allowed);
        DWORD written = 0;
        if (!WriteFile(file, next, chunk, &written, nullptr))
            return GetLastError();
        if (written != chunk)
            return ERROR_DISK_FULL;
        next += chunk;
        allowed -= chunk;
    }
    return size <= writeLimit ? ERROR_SUCCESS : ERROR_DISK_FULL;
}

// The temporary file was made empty by its naming, so it is opened, not created again.
DWORD WriteTemporary(const wchar_t *temporary, const void *bytes, size_t size)
{
    HANDLE file = CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return GetLastError();
    // The flush comes before the rename, so the target's name does not pass to content still in
    // the cache. The handle shares nothing and must be closed before the file can be moved or
    // deleted.
    DWORD error = WriteAll(file, bytes, size);
    if (error == ERROR_SUCCESS && !FlushFileBuffers(file))
        error = GetLastError();
    if (!CloseHandle(file) && error == ERROR_SUCCESS)
        error = GetLastError();
    return error;
}

} // namespace

DWORD BeginReplacement(const wchar_t *path, wchar_t *temporary, ReplaceTarget target)
{
    DWORD error = CheckTarget(path, target);
    if (error != ERROR_SUCCESS)
        return error;
    wchar_t folder[MAX_PATH];
    if (!FolderOf(path, folder, ARRAYSIZE(folder)))
        return ERROR_FILENAME_EXCED_RANGE;
    // The 0 makes GetTempFileNameW choose a free name and create the empty file itself, which
    // reserves the name.
    return GetTempFileNameW(folder, kReplacementPrefix, 0, temporary) != 0 ? ERROR_SUCCESS : GetLastError();
}

DWORD FinishReplacement(const wchar_t *temporary, const wchar_t *path, DWORD writeError,
                        ReplaceTarget target)
{
    DWORD error = writeError;
    // Without the replace flag the move itself fails if a file appeared after CheckTarget, so
    // newFile holds up to the last step.
    DWORD flags = MOVEFILE_WRITE_THROUGH;
    if (target == ReplaceTarget::anyFile)
        flags |= MOVEFILE_REPLACE_EXISTING;
    // The error is read here because DeleteFileW below may overwrite it.
    if (error == ERROR_SUCCESS && !MoveFileExW(temporary, path, flags))
        error = GetLastError() == ERROR_ALREADY_EXISTS ? ERROR_FILE_EXISTS : GetLastError();
    if (error != ERROR_SUCCESS)
        DeleteFileW(temporary);
    return error;
}

DWORD ReplaceWholeFile(const wchar_t *path, const void *bytes, size_t size, ReplaceTarget target)
{
    wchar_t temporary[MAX_PATH];
    DWORD error = BeginReplacement(path, temporary, target);
    if (error != ERROR_SUCCESS)
        return error;
    return FinishReplacement(temporary, path, WriteTemporary(temporary, bytes, size), target);
}

void SetReplaceWriteLimit(size_t bytes)
{
    writeLimit = bytes;
}
