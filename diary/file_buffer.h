#pragma once
#include <windows.h>
#include <cstddef>
#include "data_files.h"
#include "messages.h"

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

// Reads a whole newly opened file into the buffer, followed by a NUL.
// 50 when reading fails, 18 or 19 when there is no memory for it.
StatusCode ReadWholeFile(HANDLE file, ScratchBuffer &buffer, DWORD *size);
// The same for the file at a path, opened for reading and closed again: 49 when it cannot be
// opened.
StatusCode ReadWholeFile(const wchar_t *path, ScratchBuffer &buffer, DWORD *size);

// Writes all bytes; false when the file took fewer.
bool WriteBytes(HANDLE file, const void *bytes, size_t size);

// Closes a file that was written or read; a failed close turns success into 51.
StatusCode CloseFile(HANDLE file, StatusCode status);

// Moves to the start of the file, writes the bytes and ends the file after them.
bool ReplaceFileContent(HANDLE file, const void *bytes, size_t size);

// Creates the file, or empties an old one, holding exactly these bytes. openFailure is the
// status when the file cannot be made; a failed write or close gives 51.
StatusCode WriteNewFile(const wchar_t *path, const void *bytes, size_t size, StatusCode openFailure);

// Puts in place of a file's content what rewrite makes of it: rewrite(content, size, result,
// &length) gets the old bytes (NUL-terminated) and fills result with the new ones. openFailure
// is the status when the file cannot be opened for update; a failed write or close gives 51.
template <typename Rewrite>
StatusCode RewriteFile(const wchar_t *path, StatusCode openFailure, Rewrite rewrite)
{
    HANDLE file = OpenForUpdate(path);
    if (file == INVALID_HANDLE_VALUE)
        return openFailure;
    ScratchBuffer content;
    ScratchBuffer result;
    DWORD size = 0;
    size_t length = 0;
    StatusCode status = ReadWholeFile(file, content, &size);
    if (status == kStatusOk)
        status = rewrite(static_cast<const char *>(content.Bytes()), size, result, &length);
    if (status == kStatusOk && !ReplaceFileContent(file, result.Bytes(), length))
        status = kStatusWriteFailed;
    return CloseFile(file, status);
}
