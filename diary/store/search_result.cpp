/*
 * Reads a search result file into a list of days and offsets and puts the list in order.
 * ReadSearchResult loads the file, ParseSearchResult splits it into lines, and AddLine turns each
 * usable line into a record. Sorting comes once, after the last line, so a list left by an error
 * holds the records added so far, unsorted.
 */
#include "search_result.h"
#include "file_buffer.h"

#include <algorithm>

namespace {

constexpr size_t kFirstCapacity = 256;

// Expects digits only; DayOfResultName checks them before calling.
int Digits(const char *text, size_t count)
{
    int value = 0;
    for (size_t index = 0; index < count; ++index)
        value = value * 10 + (text[index] - '0');
    return value;
}

uint64_t DecimalAt(const char *text, const char *end)
{
    uint64_t value = 0;
    for (; text < end && *text >= '0' && *text <= '9'; ++text)
        value = value * 10 + static_cast<uint64_t>(*text - '0');
    return value;
}

StatusCode AddLine(const char *line, const char *end, MatchList *list)
{
    const char *firstComma = std::find(line, end, ',');
    const char *lastComma = nullptr;
    int commas = 0;
    for (const char *at = line; at < end; ++at)
        if (*at == ',') {
            ++commas;
            lastComma = at;
        }
    // A line "20240115.txt,1,2,3,77" has four commas and gives 15 January 2024 with offset 77;
    // with three commas the offset would be 0. A name that is no day's returns success, so the
    // parse goes on with the next line.
    DayNumber day;
    if (!DayOfResultName(line, static_cast<size_t>(firstComma - line), &day))
        return kStatusOk;
    uint64_t offset = commas == 4 ? DecimalAt(lastComma + 1, end) : 0;
    return list->Add(MatchRecord{day, offset});
}

} // namespace

MatchList::~MatchList()
{
    Free();
}

// Destroying the heap releases the records with it. The members are reset so that Add can start a
// new list afterwards.
void MatchList::Free()
{
    if (heap)
        HeapDestroy(heap);
    heap = nullptr;
    records = nullptr;
    count = capacity = 0;
}

StatusCode MatchList::Add(const MatchRecord &record)
{
    if (!heap) {
        heap = HeapCreate(0, 0, 0); // no maximum: the heap grows while memory lasts
        if (!heap)
            return kStatusHeapFailed;
    }
    if (count == capacity) {
        // Capacity runs 256, 512, 1024 and so on. Growing may move the records, so a reference
        // taken from the list does not outlast an Add.
        size_t grown = capacity == 0 ? kFirstCapacity : 2 * capacity;
        void *moved = records ? HeapReAlloc(heap, 0, records, grown * sizeof(MatchRecord))
                              : HeapAlloc(heap, 0, grown * sizeof(MatchRecord));
        // When growing fails the old block is still valid, so records is replaced only after this
        // test.
        if (!moved)
            return kStatusAllocFailed;
        records = static_cast<MatchRecord *>(moved);
        capacity = grown;
    }
    records[count++] = record;
    return kStatusOk;
}

void MatchList::Sort()
{
    if (records)
        std::stable_sort(records, records + count, [](const MatchRecord &a, const MatchRecord &b) {
            return a.day != b.day ? a.day < b.day : a.offset < b.offset;
        });
}

bool DayOfResultName(const char *name, size_t length, DayNumber *day)
{
    // The length is tested first, so a short name is not read past its end. Characters after the
    // eighth are ignored.
    if (length < 8 || !std::all_of(name, name + 8, [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    DiaryDate date{};
    date.year = static_cast<uint16_t>(Digits(name, 4));
    date.month = static_cast<uint16_t>(Digits(name + 4, 2));
    date.day = static_cast<uint16_t>(Digits(name + 6, 2));
    // Day numbers begin on 1 January 1993; no day file is named before it.
    if (date.year < 1993 || date.month < 1 || date.month > 12 || date.day < 1 ||
        !IsValidDate(date))
        return false;
    *day = DayNumberFromDate(date);
    return true;
}

StatusCode ParseSearchResult(const char *text, size_t size, MatchList *list)
{
    const char *end = text + size;
    for (const char *line = text; line < end;) {
        const char *lineEnd = std::search(line, end, "\r\n", "\r\n" + 2);
        if (line < lineEnd && *line != '\r' && *line != '\n') {
            StatusCode status = AddLine(line, lineEnd, list);
            if (status != kStatusOk)
                return status;
        }
        // A last line without CR LF ends at the end of the text and is still read.
        line = lineEnd == end ? end : lineEnd + 2;
    }
    list->Sort();
    return kStatusOk;
}

StatusCode ReadSearchResult(const wchar_t *path, MatchList *list)
{
    HANDLE file = OpenForRead(path);
    if (file == INVALID_HANDLE_VALUE)
        return kStatusOpenFailed;
    DWORD size = GetFileSize(file, nullptr);
    // An empty file has its own status; a file with text but no usable line succeeds and adds
    // nothing.
    if (size == 0) {
        CloseHandle(file);
        return kStatusResultEmpty;
    }
    ScratchBuffer content;
    StatusCode status = ReadWholeFile(file, content, &size);
    CloseHandle(file); // only read: a failed close loses nothing
    return status != kStatusOk ? status : ParseSearchResult(content.Bytes(), size, list);
}
