#pragma once
#include <windows.h>
#include <cstdint>

// The result file (one line per match) and the error file (one line per file that cannot be
// searched), both in the ANSI code page.

constexpr size_t kMaxResultLineBytes = 254;
constexpr size_t kMaxErrorPathBytes = 259;
constexpr size_t kResultBufferBytes = 64 * 1024;

// The result file: its lines gather in pending and go out in few large writes.
struct ResultFile {
    HANDLE handle = INVALID_HANDLE_VALUE;
    size_t pendingBytes = 0;
    char pending[kResultBufferBytes];
};

// Creates the file anew for writing, shared for writing. Returns INVALID_HANDLE_VALUE on failure.
HANDLE CreateOutputFile(const wchar_t *path);

// Closes an output file; SearchDiskFull when that fails because the disk is full, else 0.
int CloseOutputFile(HANDLE file);

// The line for a match at offset in the file at path, described by its directory entry:
// "name,folder,size,yyyy/mm/dd hh:mm,offset" and CR LF, at most kMaxResultLineBytes. A line
// that would be longer loses the end of its folder (then of its name) between characters; its
// numeric fields stay whole. Returns the length.
size_t FormatResultLine(const wchar_t *path, const WIN32_FIND_DATAW &entry, uint64_t offset,
                        char (&line)[kMaxResultLineBytes + 1]);

// Return 0, or SearchDiskFull / SearchWriteFailed when a write fails. A result line is only
// added to the pending lines, which are written when they fill the buffer and on
// WriteResultLines; lines whose write failed are dropped, as the scan ends then.
int WriteResultLine(ResultFile *resultFile, const wchar_t *path, const WIN32_FIND_DATAW &entry,
                    uint64_t offset);
int WriteResultLines(ResultFile *resultFile);
int WriteErrorLine(HANDLE errorFile, const wchar_t *path);
