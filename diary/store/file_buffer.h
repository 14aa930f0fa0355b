#pragma once
#include <windows.h>
#include <cstddef>
#include <cstring>
#include "data_files.h"
#include "status_codes.h"

// Working memory for one file or text operation: small blocks come from fixed storage, larger
// ones from a private heap that lives exactly as long as the buffer.
class ScratchBuffer {
public:
    ScratchBuffer() = default;
    ~ScratchBuffer();
    ScratchBuffer(const ScratchBuffer &) = delete;
    ScratchBuffer &operator=(const ScratchBuffer &) = delete;

    // A zeroed block of at least this many bytes: 0, or 19 (no heap) or 18 (no block).
    StatusCode Reserve(size_t bytes);
    char *Bytes() { return data; }
    wchar_t *Chars() { return reinterpret_cast<wchar_t *>(data); }

private:
    // A text of 1024 characters with its terminator, as UTF-16 or as Shift-JIS.
    static constexpr size_t kFixedBytes = 2 * 2049;

    void Release();

    alignas(wchar_t) char fixed[kFixedBytes];
    HANDLE heap = nullptr;
    char *data = nullptr;
};

// A text in the device's code page, NUL-terminated, in a buffer of twice its length: the
// status of the reservation or of the conversion.
StatusCode NarrowText(const wchar_t *text, ScratchBuffer &narrow);

// Reads a whole newly opened file into the buffer, followed by a NUL.
// 50 when reading fails, 18 or 19 when there is no memory for it.
StatusCode ReadWholeFile(HANDLE file, ScratchBuffer &buffer, DWORD *size);
// The same for the file at a path, opened for reading and closed again: 49 when it cannot be
// opened.
StatusCode ReadWholeFile(const wchar_t *path, ScratchBuffer &buffer, DWORD *size);
// Reads at most the first `most` bytes of a newly opened file, followed by a NUL; cut tells
// whether the file holds more. Fails as ReadWholeFile does.
StatusCode ReadFileStart(HANDLE file, DWORD most, ScratchBuffer &buffer, DWORD *size, bool *cut);

// Writes all bytes; false when the file took fewer.
bool WriteBytes(HANDLE file, const void *bytes, size_t size);

// Closes a file that was written or read; a failed close turns success into 51.
StatusCode CloseFile(HANDLE file, StatusCode status);

// Gives the file at path exactly these bytes in one step, through a temporary file in its
// folder: on any failure the old file stays as it was. 0, or 51, the system's error then the
// thread's last error (as for WriteNewFile).
StatusCode ReplaceFileContent(const wchar_t *path, const void *bytes, size_t size);

// Creates a file that is not there yet, holding exactly these bytes, in one step. openFailure
// is the status when the file cannot be made (also when one appeared at the path meanwhile);
// a failed write gives 51.
StatusCode WriteNewFile(const wchar_t *path, const void *bytes, size_t size, StatusCode openFailure);

// Puts in place of a file's content what rewrite makes of it: rewrite(content, size, result,
// &length) gets the old bytes (NUL-terminated) and fills result with the new ones, which then
// replace the file in one step. New bytes equal to the old leave the file alone, with its time,
// which the synchroniser would take for newer content. openFailure is the status when the file
// cannot be opened; a failed read gives 50, a failed replacement 51.
template <typename Rewrite>
StatusCode RewriteFile(const wchar_t *path, StatusCode openFailure, Rewrite rewrite)
{
    HANDLE file = OpenForRead(path);
    if (file == INVALID_HANDLE_VALUE)
        return openFailure;
    ScratchBuffer content;
    DWORD size = 0;
    StatusCode status = ReadWholeFile(file, content, &size);
    // Closed before the replacement, which cannot take the place of a file held open.
    CloseHandle(file);
    ScratchBuffer result;
    size_t length = 0;
    if (status == kStatusOk)
        status = rewrite(static_cast<const char *>(content.Bytes()), size, result, &length);
    bool unchanged = status == kStatusOk && length == size &&
                     memcmp(result.Bytes(), content.Bytes(), size) == 0;
    if (status == kStatusOk && !unchanged)
        status = ReplaceFileContent(path, result.Bytes(), length);
    return status;
}
