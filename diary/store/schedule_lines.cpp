#include "schedule_lines.h"

#include <cwchar>
#include <iterator>

namespace {

// The longest line a generator adds around the schedule text: "12/31 ↑ [14/14]" and CR LF.
constexpr size_t kLineFrame = 24;
constexpr wchar_t kBadDateMark[] = L"->日付が不正";
// A rejected line grows by "*", the mark and CR LF.
constexpr size_t kRejectFrame = 1 + std::size(kBadDateMark) - 1 + 2;
constexpr int kLargestNumber = 9999;

// Lines added one after another into a buffer sized for the most a generator makes; status
// says whether the buffer could be had, and nothing is added without it.
class LineWriter {
public:
    LineWriter(ScratchBuffer &lines, size_t mostLines, const wchar_t *text)
        : lines(lines), capacity(mostLines * (kLineFrame + wcslen(text)) + 1)
    {
        status = lines.Reserve(capacity * sizeof(wchar_t));
    }

    template <typename... Values>
    void Add(const wchar_t *format, Values... values)
    {
        if (status != kStatusOk)
            return;
        int written = swprintf(lines.Chars() + length, capacity - length, format, values...);
        if (written > 0)
            length += written;
    }

    StatusCode status;

private:
    ScratchBuffer &lines;
    size_t capacity;
    size_t length = 0;
};

// A decimal number from the characters up to end: blanks before it are skipped, the first
// character that is not a digit ends it. Large values stop growing, so no date overflows.
int ReadDecimal(const wchar_t *text, const wchar_t *end)
{
    while (text < end && *text == L' ')
        ++text;
    int value = 0;
    for (; text < end && *text >= L'0' && *text <= L'9'; ++text) {
        value = value * 10 + (*text - L'0');
        if (value > kLargestNumber)
            value = kLargestNumber;
    }
    return value;
}

DayNumber DayOf(int year, int month, int day)
{
    return DayNumberFromDate(DiaryDate{static_cast<uint16_t>(year), static_cast<uint16_t>(month),
                                       static_cast<uint16_t>(day), 0, 0});
}

// The first day of a run typed as "MM/DD" or "M/D" in the year; from when it is neither.
DayNumber RunStart(const wchar_t *start, int year, DayNumber from)
{
    size_t typed = wcslen(start);
    const wchar_t *slash = typed > 1 && start[1] == L'/'   ? start + 1
                           : typed > 2 && start[2] == L'/' ? start + 2
                                                           : nullptr;
    if (!slash)
        return from;
    return DayOf(year, ReadDecimal(start, slash), ReadDecimal(slash + 1, start + typed));
}

bool IsSkippedLine(const wchar_t *line, size_t length)
{
    return length == 0 || line[0] == L'*';
}

// The length of the line at text; breakLength gets that of the line break after it: 2 for
// CR LF, 1 for a lone LF or CR, 0 at the end of the text.
size_t LineAt(const wchar_t *text, size_t *breakLength)
{
    size_t length = wcscspn(text, L"\r\n");
    const wchar_t *end = text + length;
    *breakLength = end[0] == L'\r' && end[1] == L'\n' ? 2 : end[0] ? 1 : 0;
    return length;
}

// Appends characters to the walk's result, which was sized for the worst case.
class KeptText {
public:
    explicit KeptText(wchar_t *text) : text(text) { text[0] = L'\0'; }
    void Add(const wchar_t *part, size_t length)
    {
        wmemcpy(text + used, part, length);
        used += length;
        text[used] = L'\0';
    }
    void Add(const wchar_t *part) { Add(part, wcslen(part)); }

private:
    wchar_t *text;
    size_t used = 0;
};

} // namespace

StatusCode GenerateWeekly(DayNumber from, int weekday, const wchar_t *text, ScratchBuffer &lines)
{
    LineWriter writer(lines, 54, text);
    DiaryDate start = DateFromDayNumber(from);
    DayNumber day = from + (weekday - start.weekday) + (start.weekday <= weekday ? 0 : 7);
    for (DiaryDate date = DateFromDayNumber(day); date.year == start.year;
         day += 7, date = DateFromDayNumber(day))
        writer.Add(L"%02d/%02d %ls\r\n", date.month, date.day, text);
    return writer.status;
}

StatusCode GenerateMonthly(DayNumber from, int dayOfMonth, const wchar_t *text, ScratchBuffer &lines)
{
    LineWriter writer(lines, 12, text);
    DiaryDate start = DateFromDayNumber(from);
    for (int month = start.day > dayOfMonth ? start.month + 1 : start.month; month <= 12; ++month) {
        if (dayOfMonth <= DaysInMonth(start.year, month))
            writer.Add(L"%02d/%02d %ls\r\n", month, dayOfMonth, text);
    }
    return writer.status;
}

StatusCode GenerateEveryDays(DayNumber from, const wchar_t *start, int length, const wchar_t *text,
                             ScratchBuffer &lines)
{
    LineWriter writer(lines, length, text);
    int year = DateFromDayNumber(from).year;
    DayNumber first = RunStart(start, year, from);
    for (int i = 1; i <= length; ++i) {
        DiaryDate date = DateFromDayNumber(first + i - 1);
        if (date.year != year)
            break;
        const wchar_t *arrow = i == 1 ? L"↑" : i == length ? L"↓" : L"│";
        writer.Add(L"%02d/%02d %ls [%d/%d]%ls\r\n", date.month, date.day, arrow, i, length, text);
    }
    return writer.status;
}

bool ParseLineDate(const wchar_t *line, int year, DayNumber *day)
{
    if (wcsnlen(line, 5) < 5 || wmemchr(line, L'/', 5) != line + 2)
        return false;
    int month = ReadDecimal(line, line + 2);
    int dayOfMonth = ReadDecimal(line + 3, line + 5);
    if (month < 1 || month > 12 || dayOfMonth < 1 || dayOfMonth > DaysInMonth(year, month))
        return false;
    *day = DayOf(year, month, dayOfMonth);
    return true;
}

StatusCode WithCrLfLineBreaks(const wchar_t *text, ScratchBuffer &lines)
{
    // At worst every character is a lone line break and doubles.
    StatusCode status = lines.Reserve((2 * wcslen(text) + 1) * sizeof(wchar_t));
    if (status != kStatusOk)
        return status;
    KeptText result(lines.Chars());
    for (const wchar_t *line = text; *line;) {
        size_t breakLength = 0;
        size_t length = LineAt(line, &breakLength);
        result.Add(line, length);
        if (breakLength > 0)
            result.Add(L"\r\n");
        line += length + breakLength;
    }
    return kStatusOk;
}

StatusCode WalkScheduleLines(const wchar_t *work, int year, ScheduleAction action, ScratchBuffer &kept,
                             DayNumber *failedDay)
{
    ScratchBuffer lines;
    StatusCode status = WithCrLfLineBreaks(work, lines);
    if (status != kStatusOk)
        return status;
    size_t lineCount = 1;
    for (const wchar_t *found = lines.Chars(); (found = wcsstr(found, L"\r\n")); found += 2)
        ++lineCount;
    status = kept.Reserve((wcslen(lines.Chars()) + lineCount * kRejectFrame + 1) * sizeof(wchar_t));
    if (status != kStatusOk)
        return status;
    KeptText result(kept.Chars());
    for (wchar_t *line = lines.Chars(); *line;) {
        size_t breakLength = 0;
        size_t length = LineAt(line, &breakLength);
        wchar_t *next = line + length + breakLength;
        if (IsSkippedLine(line, length)) {
            line = next;
            continue;
        }
        DayNumber day = 0;
        if (length < 7 || !ParseLineDate(line, year, &day)) {
            result.Add(L"*");
            result.Add(line, length);
            result.Add(kBadDateMark);
            result.Add(L"\r\n");
            line = next;
            continue;
        }
        // The line's text is handed over on its own, then the line is put back as it was.
        wchar_t ending = line[length];
        line[length] = L'\0';
        status = action(day, line[5], line + 6, breakLength > 0);
        line[length] = ending;
        if (status != kStatusOk) {
            *failedDay = day;
            result.Add(line);
            return status;
        }
        line = next;
    }
    return kStatusOk;
}
