#pragma once
#include <windows.h>
#include <cstddef>
#include <cstdint>
#include "calendar.h"
#include "status_codes.h"

// The search library's result file read back: one record per line, the day of its file and the
// byte offset of the match.
struct MatchRecord {
    DayNumber day;
    uint64_t offset;
};

// The result file holds no byte at all.
constexpr StatusCode kStatusResultEmpty = 54;

// The records of one search in a private heap that grows as long as memory lasts.
class MatchList {
public:
    MatchList() = default;
    ~MatchList();
    MatchList(const MatchList &) = delete;
    MatchList &operator=(const MatchList &) = delete;

    // 0, or 19 when the heap cannot be made, 18 when the list cannot grow.
    StatusCode Add(const MatchRecord &record);
    // Orders the records by day, then offset; equal records keep their order of arrival.
    void Sort();
    size_t Count() const { return count; }
    const MatchRecord &operator[](size_t index) const { return records[index]; }
    void Free();

private:
    HANDLE heap = nullptr;
    MatchRecord *records = nullptr;
    size_t count = 0;
    size_t capacity = 0;
};

// The day a result line's file name stands for: its first eight characters as yyyymmdd. False
// for a name that is not a day file's (fewer than eight digits, or no such day).
bool DayOfResultName(const char *name, size_t length, DayNumber *day);

// Adds the records of a result file's text to the list and sorts it. Lines end with CR LF;
// empty lines and lines that begin with CR or LF are skipped, and so are lines whose file name
// is not a day file's. The offset is the number after the last comma of a line with exactly
// four commas, else 0.
StatusCode ParseSearchResult(const char *text, size_t size, MatchList *list);

// Reads the result file into the list: 49 when it cannot be opened, 54 when it is empty, 50
// when reading fails, 19 or 18 when memory runs out.
StatusCode ReadSearchResult(const wchar_t *path, MatchList *list);
