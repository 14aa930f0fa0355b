/*
 * Moves whole files between disk and memory and turns system errors into the diary's status codes.
 * The read functions all end in ReadFileStart, which sizes a ScratchBuffer from the file and fills
 * it; the buffer then holds the bytes until it is reserved again or destroyed. Replacing and
 * creating both go through ReplaceWholeFile, and the day-file index hears of the new size only
 * after that succeeded.
 */
#include "file_buffer.h"
#include "day_file_index.h"
#include "file_replace.h"

#include <cstring>

namespace {

// Day files are small; anything near this size is not a diary file and is refused.
constexpr DWORD kLargestFile = 64 * 1024 * 1024;

// What a failed replacement means to the diary: a full or failing disk is a failed write;
// anything else means the file could not be made or taken over.
StatusCode ReplaceStatus(DWORD error, StatusCode cannotMake)
{
    switch (error) {
    case ERROR_SUCCESS:
        return kStatusOk;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_WRITE_FAULT:
        return kStatusWriteFailed;
    default:
        return cannotMake;
    }
}

} // namespace

ScratchBuffer::~ScratchBuffer()
{
    Release();
}

void ScratchBuffer::Release()
{
    if (heap)
        HeapDestroy(heap);
    heap = nullptr;
    data = nullptr;
}

// Drops any earlier block first, so pointers from Bytes or Chars end with each new call and old
// content is not carried over. Up to 4098 bytes stay in the object itself; 4099 and more get a
// heap of their own, which Release destroys together with its block.
StatusCode ScratchBuffer::Reserve(size_t bytes)
{
    Release();
    if (bytes <= kFixedBytes) {
        memset(fixed, 0, bytes);
        data = fixed;
        return kStatusOk;
    }
    heap = HeapCreate(0, 0, 0);
    if (!heap)
        return kStatusHeapFailed;
    data = static_cast<char *>(HeapAlloc(heap, HEAP_ZERO_MEMORY, bytes));
    return data ? kStatusOk : kStatusAllocFailed;
}

StatusCode NarrowText(const wchar_t *text, ScratchBuffer &narrow)
{
    // A UTF-16 unit takes at most two bytes in a double-byte code page, and two more are added for
    // the terminator: three characters reserve 8 bytes.
    int capacity = 2 * static_cast<int>(wcslen(text)) + 2;
    StatusCode status = narrow.Reserve(capacity);
    return status != kStatusOk ? status : ToNarrow(text, narrow.Bytes(), capacity);
}

StatusCode ReadWholeFile(HANDLE file, ScratchBuffer &buffer, DWORD *size)
{
    bool cut = false;
    return ReadFileStart(file, MAXDWORD, buffer, size, &cut);
}

StatusCode ReadFileStart(HANDLE file, DWORD most, ScratchBuffer &buffer, DWORD *size, bool *cut)
{
    *size = 0;
    *cut = false;
    DWORD total = GetFileSize(file, nullptr);
    if (total == INVALID_FILE_SIZE)
        return kStatusReadFailed;
    DWORD wanted = total < most ? total : most;
    if (wanted >= kLargestFile)
        return kStatusAllocFailed;
    // The extra byte stays zero from Reserve and is the NUL behind the content, so an empty file
    // still gives a valid empty string.
    StatusCode status = buffer.Reserve(static_cast<size_t>(wanted) + 1);
    if (status != kStatusOk)
        return status;
    DWORD read = 0;
    // A file that shrank since its size was taken reads short, which counts as a failure.
    if (wanted > 0 && (!ReadFile(file, buffer.Bytes(), wanted, &read, nullptr) || read != wanted))
        return kStatusReadFailed;
    *size = wanted;
    *cut = wanted < total;
    return kStatusOk;
}

StatusCode ReadWholeFile(const wchar_t *path, ScratchBuffer &buffer, DWORD *size)
{
    HANDLE file = OpenForRead(path);
    if (file == INVALID_HANDLE_VALUE)
        return kStatusOpenFailed;
    StatusCode status = ReadWholeFile(file, buffer, size);
    CloseHandle(file);  // only read: a failed close loses nothing
    return status;
}

bool WriteBytes(HANDLE file, const void *bytes, size_t size)
{
    DWORD written = 0;
    if (size == 0)
        return true;
    return WriteFile(file, bytes, static_cast<DWORD>(size), &written, nullptr) && written == size;
}

StatusCode CloseFile(HANDLE file, StatusCode status)
{
    if (!CloseHandle(file) && status == kStatusOk)
        return kStatusWriteFailed;
    return status;
}

// The error stays the thread's last, for a caller that tells the user why.
StatusCode ReplaceFileContent(const wchar_t *path, const void *bytes, size_t size)
{
    DWORD error = ReplaceWholeFile(path, bytes, size);
    if (error == ERROR_SUCCESS)
        NoteDayFileWritten(path, size);
    // Set again from the local copy, since noting the write could change the thread's last error.
    SetLastError(error);
    return ReplaceStatus(error, kStatusWriteFailed);
}

StatusCode WriteNewFile(const wchar_t *path, const void *bytes, size_t size, StatusCode openFailure)
{
    DWORD error = ReplaceWholeFile(path, bytes, size, ReplaceTarget::newFile);
    if (error == ERROR_SUCCESS)
        NoteDayFileWritten(path, size);
    SetLastError(error);
    return ReplaceStatus(error, openFailure);
}
