#include "output_files.h"
#include "search_string.h"
#include "text_match.h"

#include <cstdio>
#include <cstring>
#include <cwchar>

namespace {

// Room for a whole line before it is cut: a path of MAX_PATH characters, two bytes each, and
// the other fields.
constexpr size_t kLineBufferBytes = 1024;

bool IsDiskFull(DWORD error)
{
    return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL;
}

int WriteBytes(HANDLE file, const char *bytes, size_t length)
{
    DWORD written = 0;
    if (WriteFile(file, bytes, static_cast<DWORD>(length), &written, nullptr)) {
        // A write that takes fewer bytes than given found no room for the rest.
        return written == length ? 0 : SearchDiskFull;
    }
    return IsDiskFull(GetLastError()) ? SearchDiskFull : SearchWriteFailed;
}

// Converts text to the ANSI code page, keeping at most limit bytes and never half a character.
size_t ToAnsiCut(const wchar_t *text, char *bytes, size_t capacity, size_t limit)
{
    int converted = WideCharToMultiByte(CP_ACP, 0, text, -1, bytes, static_cast<int>(capacity),
                                        nullptr, nullptr);
    if (converted <= 0)
        return 0;
    size_t length = static_cast<size_t>(converted) - 1;
    return ShiftJisPrefixLength(reinterpret_cast<const uint8_t *>(bytes), length, limit);
}

SYSTEMTIME LocalWriteTime(const FILETIME &lastWrite)
{
    SYSTEMTIME utc;
    SYSTEMTIME local;
    if (!FileTimeToSystemTime(&lastWrite, &utc) ||
        !SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local))
        return SYSTEMTIME{};
    return local;
}

} // namespace

HANDLE CreateOutputFile(const wchar_t *path)
{
    return CreateFileW(path, GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

int CloseOutputFile(HANDLE file)
{
    if (CloseHandle(file))
        return 0;
    return IsDiskFull(GetLastError()) ? SearchDiskFull : 0;
}

size_t FormatResultLine(const wchar_t *path, const WIN32_FIND_DATAW &entry, uint64_t offset,
                        char (&line)[kMaxResultLineBytes + 1])
{
    const wchar_t *lastSlash = wcsrchr(path, L'\\');
    const wchar_t *name = lastSlash ? lastSlash + 1 : path;
    wchar_t folder[MAX_PATH] = L"\\";
    size_t folderChars = lastSlash ? static_cast<size_t>(lastSlash - path) : 0;
    if (folderChars > 0 && folderChars < MAX_PATH)
        wcsncpy(folder, path, folderChars)[folderChars] = L'\0';

    SYSTEMTIME time = LocalWriteTime(entry.ftLastWriteTime);
    char numbers[96];
    int numbersLength = snprintf(numbers, sizeof(numbers), ",%lu,%04d/%02d/%02d %02d:%02d,%llu\r\n",
                                 static_cast<unsigned long>(entry.nFileSizeLow), time.wYear,
                                 time.wMonth, time.wDay, time.wHour, time.wMinute,
                                 static_cast<unsigned long long>(offset));
    size_t tail = static_cast<size_t>(numbersLength);

    // The numeric fields always stand whole: what does not fit is cut from the end of the
    // folder, then from the end of the name, between characters.
    size_t room = kMaxResultLineBytes - tail - 1; // the comma after the name
    char nameBytes[kLineBufferBytes];
    size_t nameLength = ToAnsiCut(name, nameBytes, sizeof(nameBytes), room);
    char folderBytes[kLineBufferBytes];
    size_t folderLength = ToAnsiCut(folder, folderBytes, sizeof(folderBytes), room - nameLength);

    size_t length = 0;
    memcpy(line + length, nameBytes, nameLength);
    length += nameLength;
    line[length++] = ',';
    memcpy(line + length, folderBytes, folderLength);
    length += folderLength;
    memcpy(line + length, numbers, tail + 1);
    return length + tail;
}

int WriteResultLine(ResultFile *resultFile, const wchar_t *path, const WIN32_FIND_DATAW &entry,
                    uint64_t offset)
{
    if (resultFile->pendingBytes + kMaxResultLineBytes > kResultBufferBytes) {
        if (int written = WriteResultLines(resultFile); written != 0)
            return written;
    }
    char line[kMaxResultLineBytes + 1];
    size_t length = FormatResultLine(path, entry, offset, line);
    memcpy(resultFile->pending + resultFile->pendingBytes, line, length);
    resultFile->pendingBytes += length;
    return 0;
}

int WriteResultLines(ResultFile *resultFile)
{
    size_t bytes = resultFile->pendingBytes;
    resultFile->pendingBytes = 0;
    return bytes > 0 ? WriteBytes(resultFile->handle, resultFile->pending, bytes) : 0;
}

int WriteErrorLine(HANDLE errorFile, const wchar_t *path)
{
    char line[kLineBufferBytes];
    size_t length = ToAnsiCut(path, line, sizeof(line) - 2, kMaxErrorPathBytes);
    memcpy(line + length, "\r\n", 2);
    return WriteBytes(errorFile, line, length + 2);
}
