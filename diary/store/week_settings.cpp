#include "week_settings.h"
#include "day_file_index.h"
#include "data_files.h"
#include "file_buffer.h"
#include "shift_jis.h"

#include <cstring>
#include <cwchar>

DayColorState dayColors[7];

namespace {

// The week shown, the colours its settings file held and the status of reading them. Only a
// change is saved; a file that was there but could not be read, or is not text, is never written
// over: the colours shown are the defaults where it was unreadable.
DayNumber shownColorsWeek = 0;
DayColorState storedColors[7];
StatusCode shownColorsStatus = kStatusOk;

constexpr DayColorState kDefaultColors[7] = {0, 0, 0, 0, 0, 1, 2};
constexpr wchar_t kColorSection[] = L"[DAYCOLOR]\r\n";
constexpr char kColorKey[] = "Holiday=";
constexpr wchar_t kWideColorKey[] = L"Holiday=";
constexpr size_t kColorEntryLength = 15;  // the key and seven digits
constexpr char kMarkSection[] = "[SG]";
constexpr char kMarkKey[] = "TakeOver=";
constexpr char kMarkEntry[] = "TakeOver=1\r\n";
constexpr wchar_t kFullWidthAsterisk = L'\xFF0A';

bool WeekSettingsPath(DayNumber weekStart, wchar_t *path)
{
    return DiaryFilePath(weekStart, kWeekSettingsFile, path, kPathLength);
}

// A file that is not Shift-JIS text would lose what follows its first NUL, or be turned into
// other characters: it is left as it is, with 35.
template <typename Rewrite>
StatusCode RewriteWeekSettings(const wchar_t *path, StatusCode openFailure, Rewrite rewrite)
{
    return RewriteFile(path, openFailure,
                       [&](const char *content, DWORD size, ScratchBuffer &result, size_t *length) {
                           if (!IsShiftJisText(content, size))
                               return kStatusNotText;
                           return rewrite(content, size, result, length);
                       });
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool HasDefaultColors(const DayColorState *colors)
{
    return memcmp(colors, kDefaultColors, sizeof kDefaultColors) == 0;
}

// "Holiday=" and one digit per day.
void FormatColorEntry(const DayColorState *colors, wchar_t *entry)
{
    wcscpy_s(entry, kColorEntryLength + 1, kWideColorKey);
    for (int day = 0; day < 7; ++day) {
        DayColorState state = colors[day];
        entry[8 + day] = static_cast<wchar_t>(L'0' + (state >= 0 && state <= 9 ? state : 0));
    }
    entry[kColorEntryLength] = L'\0';
}

// Puts the entry in place of the old one, or adds a colour section at the end. An old entry
// with fewer digits ends at its own line end: what follows it stays. text has room for the
// entry to grow by its full length.
void MergeColorEntry(wchar_t *text, size_t capacity, const wchar_t *entry)
{
    wchar_t *old = wcsstr(text, kWideColorKey);
    if (old) {
        size_t oldLength = wcscspn(old, L"\r\n");
        if (oldLength > kColorEntryLength)
            oldLength = kColorEntryLength;
        wmemmove(old + kColorEntryLength, old + oldLength, wcslen(old + oldLength) + 1);
        wmemcpy(old, entry, kColorEntryLength);
        return;
    }
    wcscat_s(text, capacity, kColorSection);
    wcscat_s(text, capacity, entry);
    wcscat_s(text, capacity, L"\r\n");
}

// A settings file's content with the colour entry merged in, in Shift-JIS.
StatusCode WithColorEntry(const char *content, DWORD size, const wchar_t *entry,
                          ScratchBuffer &narrow, size_t *length)
{
    // Room for the text and a colour section added to it, as UTF-16 and as Shift-JIS.
    size_t capacity = size + 32;
    ScratchBuffer wide;
    StatusCode status = wide.Reserve(capacity * sizeof(wchar_t));
    if (status == kStatusOk)
        status = narrow.Reserve(2 * capacity);
    if (status == kStatusOk)
        status = ToWide(content, wide.Chars(), static_cast<int>(capacity));
    if (status != kStatusOk)
        return status;
    MergeColorEntry(wide.Chars(), capacity, entry);
    status = ToNarrow(wide.Chars(), narrow.Bytes(), static_cast<int>(2 * capacity));
    *length = strlen(narrow.Bytes());
    return status;
}

// The content with the carry-over mark set: a mark's digit becomes 1, or the entry goes
// into the "[SG]" section, or a new section is added at the end. marked has room for capacity
// bytes, at least 20 more than the content.
size_t MarkedContent(const char *content, size_t size, char *marked, size_t capacity)
{
    memcpy(marked, content, size);
    marked[size] = '\0';
    if (char *mark = strstr(marked, kMarkKey)) {
        char *digit = mark + strlen(kMarkKey);
        if (*digit == '\0')
            digit[1] = '\0';
        *digit = '1';
        return strlen(marked);
    }
    size_t length = strlen(marked);
    if (const char *section = strstr(marked, kMarkSection)) {
        // The entry becomes the line after the section line.
        const char *lineEnd = strstr(section, "\r\n");
        size_t insertAt = lineEnd ? lineEnd + 2 - marked : length;
        const char *separator = lineEnd ? "" : "\r\n";
        size_t inserted = strlen(separator) + strlen(kMarkEntry);
        memmove(marked + insertAt + inserted, marked + insertAt, length - insertAt + 1);
        memcpy(marked + insertAt, separator, strlen(separator));
        memcpy(marked + insertAt + strlen(separator), kMarkEntry, strlen(kMarkEntry));
        return length + inserted;
    }
    if (length > 0 && (length < 2 || strcmp(marked + length - 2, "\r\n") != 0))
        strcat_s(marked, capacity, "\r\n");
    strcat_s(marked, capacity, kMarkSection);
    strcat_s(marked, capacity, "\r\n");
    strcat_s(marked, capacity, kMarkEntry);
    return strlen(marked);
}

bool IsFinishedOrEmptyLine(const wchar_t *line, size_t length)
{
    return length == 0 || line[0] == L'\r' || line[0] == L'\n' || line[0] == L'*' ||
           line[0] == kFullWidthAsterisk;
}

// The lines of the memo that are still open, each followed by CR LF.
void OpenLines(const wchar_t *memo, wchar_t *carried)
{
    size_t carriedLength = 0;
    const wchar_t *line = memo;
    for (;;) {
        const wchar_t *lineEnd = wcsstr(line, L"\r\n");
        size_t length = lineEnd ? static_cast<size_t>(lineEnd - line) : wcslen(line);
        if (!IsFinishedOrEmptyLine(line, length)) {
            wmemcpy(carried + carriedLength, line, length);
            wmemcpy(carried + carriedLength + length, L"\r\n", 2);
            carriedLength += length + 2;
        }
        if (!lineEnd)
            break;
        line = lineEnd + 2;
    }
    carried[carriedLength] = L'\0';
}

// The open lines of a memo file's bytes, in Shift-JIS.
StatusCode CarriedLines(const char *source, DWORD size, ScratchBuffer &carried)
{
    // A last line without a line break gains one: the text grows by at most two characters.
    size_t capacity = size + 3;
    ScratchBuffer memo;
    ScratchBuffer lines;
    StatusCode status = memo.Reserve(capacity * sizeof(wchar_t));
    if (status == kStatusOk)
        status = lines.Reserve(capacity * sizeof(wchar_t));
    if (status == kStatusOk)
        status = carried.Reserve(capacity);
    if (status == kStatusOk)
        status = ToWide(source, memo.Chars(), static_cast<int>(capacity));
    if (status != kStatusOk)
        return status;
    OpenLines(memo.Chars(), lines.Chars());
    return ToNarrow(lines.Chars(), carried.Bytes(), static_cast<int>(capacity));
}

StatusCode PrependToMemo(const wchar_t *path, const char *carried)
{
    size_t carriedLength = strlen(carried);
    if (!DayFileExists(path))
        return WriteNewFile(path, carried, carriedLength, kStatusOpenFailed);
    if (carriedLength == 0)
        return kStatusOk;  // nothing to put on top: the memo stays as it is
    return RewriteFile(path, kStatusOpenFailed,
                       [&](const char *old, DWORD size, ScratchBuffer &joined, size_t *length) {
                           StatusCode status = joined.Reserve(carriedLength + size + 1);
                           if (status != kStatusOk)
                               return status;
                           memcpy(joined.Bytes(), carried, carriedLength);
                           memcpy(joined.Bytes() + carriedLength, old, size);
                           *length = carriedLength + size;
                           return kStatusOk;
                       });
}

// The whole text of the week's settings file, opened as the caller needs it; a week without a
// file reads as an empty text. A file that is not Shift-JIS text is read, and gives 35.
StatusCode ReadWeekSettings(DayNumber weekStart, HANDLE (*open)(const wchar_t *),
                            ScratchBuffer &content)
{
    wchar_t path[kPathLength];
    if (!WeekSettingsPath(weekStart, path))
        return kStatusWriteFailed;
    if (!DayFileExists(path))
        return content.Reserve(1);
    HANDLE file = open(path);
    if (file == INVALID_HANDLE_VALUE)
        return kStatusWriteFailed;
    DWORD size = 0;
    StatusCode status = CloseFile(file, ReadWholeFile(file, content, &size));
    if (status == kStatusOk && !IsShiftJisText(content.Bytes(), size))
        return kStatusNotText;
    return status;
}

} // namespace

StatusCode ReadWeekColors(DayNumber weekStart, DayColorState *colors)
{
    memcpy(colors, kDefaultColors, sizeof kDefaultColors);
    ScratchBuffer content;
    StatusCode status = ReadWeekSettings(weekStart, OpenForRead, content);
    // A file that is not text gives the colours written before its first NUL.
    if (status != kStatusOk && status != kStatusNotText)
        return status;
    if (const char *entry = strstr(content.Bytes(), kColorKey)) {
        const char *digits = entry + strlen(kColorKey);
        for (int day = 0; day < 7 && digits[day] && digits[day] != '\r' && digits[day] != '\n'; ++day)
            colors[day] = IsDigit(digits[day]) ? digits[day] - '0' : 0;
    }
    return status;
}

StatusCode WriteWeekColors(DayNumber weekStart, const DayColorState *colors)
{
    wchar_t entry[kColorEntryLength + 1];
    FormatColorEntry(colors, entry);
    wchar_t path[kPathLength];
    if (!WeekSettingsPath(weekStart, path))
        return kStatusWriteFailed;
    bool exists = DayFileExists(path);
    if (exists && !IsEmptyFile(path)) {
        return RewriteWeekSettings(path, kStatusWriteFailed,
                                   [&](const char *content, DWORD size, ScratchBuffer &merged, size_t *length) {
                                       return WithColorEntry(content, size, entry, merged, length);
                                   });
    }
    // A file of zero length (left by an older writer) holds no settings: it is treated like a
    // missing one, so it never stops a move out of its week.
    if (HasDefaultColors(colors))
        return kStatusOk;
    wchar_t content[64];
    swprintf_s(content, L"%ls%ls\r\n", kColorSection, entry);
    char narrow[kPathLength];
    StatusCode status = ToNarrow(content, narrow, sizeof narrow);
    if (status != kStatusOk)
        return status;
    if (exists)
        return ReplaceFileContent(path, narrow, strlen(narrow));
    return WriteNewFile(path, narrow, strlen(narrow), kStatusWriteFailed);
}

StatusCode LoadDayColors(DayNumber weekStart)
{
    StatusCode status = ReadWeekColors(weekStart, dayColors);
    shownColorsWeek = weekStart;
    shownColorsStatus = status;
    memcpy(storedColors, dayColors, sizeof storedColors);
    return status;
}

StatusCode DayColorsReadStatus()
{
    return shownColorsStatus;
}

StatusCode SaveDayColors(DayNumber weekStart)
{
    bool unchanged = memcmp(dayColors, storedColors, sizeof storedColors) == 0;
    if (weekStart == shownColorsWeek && (shownColorsStatus != kStatusOk || unchanged))
        return kStatusOk;
    return WriteWeekColors(weekStart, dayColors);
}

StatusCode ReadCarryOverMark(DayNumber weekStart, int *value)
{
    *value = 0;
    // Opened for update, as for setting the mark: a week whose file cannot be written is not
    // carried into.
    ScratchBuffer content;
    StatusCode status = ReadWeekSettings(weekStart, OpenForUpdate, content);
    if (status != kStatusOk)
        return status;
    const char *mark = strstr(content.Bytes(), kMarkKey);
    if (mark && IsDigit(mark[strlen(kMarkKey)]))
        *value = mark[strlen(kMarkKey)] - '0';
    return kStatusOk;
}

StatusCode SetCarryOverMark(DayNumber weekStart)
{
    wchar_t path[kPathLength];
    if (!WeekSettingsPath(weekStart, path))
        return kStatusOpenFailed;
    if (!DayFileExists(path)) {
        constexpr char kNewContent[] = "[SG]\r\nTakeOver=1\r\n";
        return WriteNewFile(path, kNewContent, strlen(kNewContent), kStatusOpenFailed);
    }
    return RewriteWeekSettings(path, kStatusWriteFailed,
                               [](const char *content, DWORD size, ScratchBuffer &marked, size_t *length) {
                                   size_t capacity = size + 32;
                                   StatusCode status = marked.Reserve(capacity);
                                   if (status == kStatusOk)
                                       *length = MarkedContent(content, size, marked.Bytes(), capacity);
                                   return status;
                               });
}

StatusCode RunCarryOver(DayNumber today, bool *memoChanged)
{
    if (memoChanged)
        *memoChanged = false;
    DayNumber weekStart = WeekStartOf(today);
    int mark = 0;
    StatusCode status = ReadCarryOverMark(weekStart, &mark);
    if (status != kStatusOk || mark != 0)
        return status;
    // A copy that failed changed no memo (each file is replaced whole or not at all): the week
    // stays unmarked, so that a later run carries it.
    status = CarryOverMemo(weekStart, memoChanged);
    return status == kStatusOk ? SetCarryOverMark(weekStart) : status;
}

StatusCode CarryOverMemo(DayNumber weekStart, bool *memoChanged)
{
    if (memoChanged)
        *memoChanged = false;
    wchar_t source[kPathLength];
    wchar_t target[kPathLength];
    if (!DiaryFilePath(weekStart, kWeeklyMemoFile, source, kPathLength) ||
        !DiaryFilePath(weekStart + 7, kWeeklyMemoFile, target, kPathLength))
        return kStatusOpenFailed;
    if (!DayFileExists(source))
        return kStatusOk;
    ScratchBuffer memo;
    DWORD size = 0;
    StatusCode status = ReadWholeFile(source, memo, &size);
    if (status != kStatusOk || size == 0)
        return status;
    ScratchBuffer carried;
    status = CarriedLines(memo.Bytes(), size, carried);
    if (status != kStatusOk)
        return status;
    status = PrependToMemo(target, carried.Bytes());
    if (memoChanged)
        *memoChanged = status == kStatusOk && carried.Bytes()[0] != '\0';
    return status;
}
