/*
 * Splits a day's text into calendar events. EventsOfDay walks the lines once: ReadLineTime makes
 * those with a leading time into timed events, and the others are collected and joined into one
 * all-day event at the end. Lines are handled as views into the caller's text, and only the
 * finished events own their strings. Times are minutes after midnight of that day, and an end
 * above 1440 lies in the next day.
 */
#include "day_events.h"

namespace {

constexpr int kDefaultLength = 60;
constexpr int kMinutesPerDay = 24 * 60;

int DigitValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    // Full-width digits are contiguous in Unicode too, so the same subtraction works for them.
    if (c >= L'０' && c <= L'９')
        return c - L'０';
    return -1;
}

bool IsColon(wchar_t c)
{
    return c == L':' || c == L'：';
}

bool IsRangeMark(wchar_t c)
{
    return c == L'-' || c == L'－' || c == L'〜' || c == L'～' || c == L'~';
}

bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'　';
}

// What may follow a time for it to begin the line: not a letter or digit that would make it part
// of a longer word ("10:30am", "1:234").
bool EndsTime(wchar_t c)
{
    bool latin = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
    return !latin && DigitValue(c) < 0 && !IsColon(c) && !IsRangeMark(c);
}

// "H:MM" or "HH:MM" at *at, as minutes after midnight; moves *at past it.
bool ReadClock(std::wstring_view line, size_t *at, int *minutes)
{
    // Work is done on a copy of the position, and *at and *minutes are set only once the whole
    // time is valid. At most two hour digits are taken, so "123:00" fails at the missing colon.
    size_t i = *at;
    int hour = 0;
    int hourDigits = 0;
    while (i < line.size() && hourDigits < 2 && DigitValue(line[i]) >= 0) {
        hour = hour * 10 + DigitValue(line[i++]);
        ++hourDigits;
    }
    if (hourDigits == 0 || i >= line.size() || !IsColon(line[i]))
        return false;
    ++i;
    if (i + 2 > line.size() || DigitValue(line[i]) < 0 || DigitValue(line[i + 1]) < 0)
        return false;
    int minute = DigitValue(line[i]) * 10 + DigitValue(line[i + 1]);
    i += 2;
    // A third minute digit means this is no clock time: "9:305" is refused rather than read as
    // 9:30.
    if (i < line.size() && DigitValue(line[i]) >= 0)
        return false;
    if (hour > 23 || minute > 59)
        return false;
    *minutes = hour * 60 + minute;
    *at = i;
    return true;
}

std::wstring_view Trimmed(std::wstring_view text)
{
    size_t first = 0;
    while (first < text.size() && IsBlank(text[first]))
        ++first;
    size_t last = text.size();
    while (last > first && IsBlank(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

std::vector<std::wstring_view> LinesOf(std::wstring_view text)
{
    std::vector<std::wstring_view> lines;
    size_t start = 0;
    // The index runs one past the last character so that the final line is added without a break
    // after it. Empty text gives one empty line.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != L'\r' && text[i] != L'\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        // Skipping the LF of a CR LF pair keeps it from adding an empty line.
        if (i + 1 < text.size() && text[i] == L'\r' && text[i + 1] == L'\n')
            ++i;
        start = i + 1;
    }
    return lines;
}

// The untimed lines as one text, without the blank lines at its two ends.
std::wstring JoinedLines(const std::vector<std::wstring_view> &lines)
{
    // Only the blank lines at the ends go; those between untimed lines stay. Each break becomes a
    // single LF, which EventsOfDay searches for to find the first line.
    size_t first = 0;
    while (first < lines.size() && Trimmed(lines[first]).empty())
        ++first;
    size_t last = lines.size();
    while (last > first && Trimmed(lines[last - 1]).empty())
        --last;
    std::wstring text;
    for (size_t i = first; i < last; ++i) {
        if (i > first)
            text += L'\n';
        text += lines[i];
    }
    return text;
}

} // namespace

bool ReadLineTime(std::wstring_view line, LineTime *time)
{
    size_t at = 0;
    int start;
    if (!ReadClock(line, &at, &start))
        return false;
    // "23:30" alone gives 1410 to 1470, so it ends at 00:30 the next day.
    int end = start + kDefaultLength;
    // If no clock follows the range mark, the position goes back to the mark, which EndsTime
    // refuses. "9:00-abc" is therefore an untimed line, not an event at 9:00.
    size_t afterStart = at;
    int clockEnd;
    // An end not later than the start belongs to the next day: "23:00-1:00" gives 1380 to 60 +
    // 1440 = 1500, and equal times give a full 24 hours.
    if (at < line.size() && IsRangeMark(line[at]) && (++at, ReadClock(line, &at, &clockEnd)))
        end = clockEnd > start ? clockEnd : clockEnd + kMinutesPerDay;
    else
        at = afterStart;
    if (at < line.size() && !EndsTime(line[at]))
        return false;
    while (at < line.size() && IsBlank(line[at]))
        ++at;
    *time = {start, end, at};
    return true;
}

std::vector<DayEvent> EventsOfDay(std::wstring_view text)
{
    std::vector<DayEvent> events;
    std::vector<std::wstring_view> untimed;
    for (std::wstring_view line : LinesOf(text)) {
        LineTime time;
        if (!ReadLineTime(line, &time)) {
            untimed.push_back(line);
            continue;
        }
        DayEvent event;
        event.timed = true;
        event.startMinute = time.startMinute;
        event.endMinute = time.endMinute;
        std::wstring_view summary = Trimmed(line.substr(time.textStart));
        // A line that holds nothing but a time shows that time as its summary, so the event is not
        // left without a title.
        event.summary = summary.empty() ? std::wstring(Trimmed(line)) : std::wstring(summary);
        // Only timed events are in the list during this loop, so its size numbers them from 1 in
        // line order.
        event.place = static_cast<int>(events.size()) + 1;
        events.push_back(std::move(event));
    }
    std::wstring rest = JoinedLines(untimed);
    if (!rest.empty()) {
        DayEvent allDay;
        // The joined text starts with a non-blank line, so the summary is never empty; without a
        // line break, npos takes the whole text. This must come before rest is moved into the
        // description.
        allDay.summary = Trimmed(std::wstring_view(rest).substr(0, rest.find(L'\n')));
        allDay.description = std::move(rest);
        events.push_back(std::move(allDay));
    }
    return events;
}
