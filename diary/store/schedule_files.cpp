/*
 * Edits day files for bulk schedule entry and sets the colour of a day. Adding and removing both
 * convert the text to narrow characters first and work on the file's bytes in memory, so a failed
 * conversion leaves an existing file untouched. The joined or filtered content is then handed over
 * whole to the functions that write files. Colours take a separate path through the settings of
 * the week that holds the day.
 */
#include "schedule_files.h"
#include "data_files.h"
#include "day_file_index.h"
#include "file_buffer.h"
#include "week_settings.h"

#include <cstring>
#include <cwchar>

namespace {

// The byte length of the line starting at text, and whether CR LF follows it.
size_t LineLength(const char *text, size_t remaining, bool *endsWithLineBreak)
{
    // Only the pair CR LF ends a line; a lone CR or LF counts as part of it.
    for (size_t i = 0; i + 1 < remaining; ++i) {
        if (text[i] == '\r' && text[i + 1] == '\n') {
            *endsWithLineBreak = true;
            return i;
        }
    }
    *endsWithLineBreak = false;
    return remaining;
}

// The content without the lines equal to line and without empty lines.
size_t RemoveLines(const char *content, size_t size, const char *line, char *kept)
{
    // With the line "a", the six bytes "a", CR LF, CR LF, "b" shrink to "b": the first line
    // matches, the second is empty, and the last is kept without a line break. The result is never
    // longer than the content, so a buffer of that size is enough.
    size_t lineLength = strlen(line);
    size_t keptLength = 0;
    size_t position = 0;
    while (position < size) {
        bool lineBreak = false;
        size_t length = LineLength(content + position, size - position, &lineBreak);
        const char *start = content + position;
        bool drop = length == 0 || start[0] == '\r' || start[0] == '\n' ||
                    (length == lineLength && memcmp(start, line, length) == 0);
        if (!drop) {
            memcpy(kept + keptLength, start, length);
            keptLength += length;
            if (lineBreak) {
                memcpy(kept + keptLength, "\r\n", 2);
                keptLength += 2;
            }
        }
        // An empty line is found only with its CR LF, so each pass moves forward and the loop
        // ends.
        position += length + (lineBreak ? 2 : 0);
    }
    return keptLength;
}

bool EndsWithLineBreak(const char *content, size_t size)
{
    return size >= 2 && content[size - 2] == '\r' && content[size - 1] == '\n';
}

// A day file's content with the text after it, on a line of its own: an old last line without
// CR LF gets one first.
StatusCode JoinOnOwnLine(const char *old, size_t size, const char *text, bool lineEnd,
                         ScratchBuffer &joined, size_t *length)
{
    size_t textLength = strlen(text);
    // Room for two line breaks of 2 bytes each, one before and one after the text, and a spare
    // byte.
    StatusCode status = joined.Reserve(size + textLength + 5);
    if (status != kStatusOk)
        return status;
    *length = 0;
    auto put = [&](const char *bytes, size_t count) {
        memcpy(joined.Bytes() + *length, bytes, count);
        *length += count;
    };
    put(old, size);
    // An empty file gets no line break first, or it would begin with an empty line.
    if (size > 0 && !EndsWithLineBreak(old, size))
        put("\r\n", 2);
    put(text, textLength);
    if (lineEnd)
        put("\r\n", 2);
    return kStatusOk;
}

DayColorState MarkColour(wchar_t mark)
{
    return mark == L'R' ? 2 : mark == L'B' ? 1 : -1;
}

} // namespace

StatusCode AppendToDayFile(const wchar_t *path, const wchar_t *text, bool lineEnd)
{
    ScratchBuffer narrow;
    StatusCode status = NarrowText(text, narrow);
    if (status != kStatusOk)
        return status;
    auto append = [&](const char *old, DWORD size, ScratchBuffer &joined, size_t *length) {
        return JoinOnOwnLine(old, size, narrow.Bytes(), lineEnd, joined, length);
    };
    // A missing file goes through the same join with empty old content, so both cases give the
    // text the same form.
    if (!DayFileExists(path)) {
        ScratchBuffer content;
        size_t length = 0;
        status = append("", 0, content, &length);
        return status != kStatusOk ? status : WriteNewFile(path, content.Bytes(), length, kStatusWriteFailed);
    }
    return RewriteFile(path, kStatusWriteFailed, append);
}

StatusCode RemoveFromDayFile(const wchar_t *path, const wchar_t *text)
{
    if (!DayFileExists(path))
        return kStatusOk;
    ScratchBuffer line;
    StatusCode status = NarrowText(text, line);
    if (status != kStatusOk)
        return status;
    ScratchBuffer content;
    DWORD size = 0;
    status = ReadWholeFile(path, content, &size);
    if (status == kStatusOpenFailed)
        return kStatusWriteFailed;  // a day file that cannot be opened cannot be written either
    ScratchBuffer kept;
    // Reserved only after a good read; the test below catches a failure of either step.
    if (status == kStatusOk)
        status = kept.Reserve(size + 1);
    if (status != kStatusOk)
        return status;
    size_t length = RemoveLines(content.Bytes(), size, line.Bytes(), kept.Bytes());
    // Nothing taken out: the file keeps its bytes and its time, which the synchroniser goes by.
    if (length == size)
        return kStatusOk;
    return ReplaceFileContent(path, kept.Bytes(), length);
}

void SetDayColour(DayNumber day, wchar_t mark)
{
    DayColorState colour = MarkColour(mark);
    if (colour < 0)
        return;
    DayNumber weekStart = WeekStartOf(day);
    DayColorState colours[7];
    // The week is written back as a whole, so all seven colours must be read first; after a failed
    // read the array holds nothing fit to write. A day that already has the colour causes no
    // write.
    if (ReadWeekColors(weekStart, colours) != kStatusOk || colours[day - weekStart] == colour)
        return;
    colours[day - weekStart] = colour;
    WriteWeekColors(weekStart, colours);
}
