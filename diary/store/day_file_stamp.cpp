#include "day_file_stamp.h"
#include "data_files.h"
#include "file_buffer.h"

namespace {

// FNV-1a: day files are small, and an accidental match of two different contents of the same
// size is out of reach.
constexpr uint64_t kHashStart = 14695981039346656037ull;
constexpr uint64_t kHashPrime = 1099511628211ull;

} // namespace

DayFileStamp StampOfBytes(const void *bytes, size_t size)
{
    if (size == 0)
        return DayFileStamp{};
    uint64_t hash = kHashStart;
    for (const unsigned char *byte = static_cast<const unsigned char *>(bytes), *end = byte + size;
         byte != end; ++byte)
        hash = (hash ^ *byte) * kHashPrime;
    return DayFileStamp{size, hash};
}

StatusCode StampOfDayFile(const wchar_t *path, DayFileStamp *stamp)
{
    *stamp = DayFileStamp{};
    HANDLE file = OpenForRead(path);
    if (file == INVALID_HANDLE_VALUE) {
        DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? kStatusOk
                                                                               : kStatusOpenFailed;
    }
    ScratchBuffer content;
    DWORD size = 0;
    StatusCode status = ReadWholeFile(file, content, &size);
    CloseHandle(file);  // only read: a failed close loses nothing
    if (status == kStatusOk)
        *stamp = StampOfBytes(content.Bytes(), size);
    return status;
}
