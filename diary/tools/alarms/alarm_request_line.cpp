/*
 * Turns a selection or the interval settings into a command line for the alarm program, without
 * touching windows or settings. TimedAlarmLine checks the text first and formats only once the
 * time is known to be acceptable; IntervalAlarmLine writes the period and option letters, then
 * appends the message behind them. Both replace quotation marks in the message beforehand and
 * measure the result against the buffer's capacity, so a line that was cut is reported as a
 * failure and not handed on.
 */
#include "alarm_request_line.h"

#include <cwchar>
#include <string>

namespace {

bool IsAsciiDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

int TwoDigits(const wchar_t *text)
{
    return (text[0] - L'0') * 10 + (text[1] - L'0');
}

// "HH:MM" (5 characters) or "HH:MM@NN" (8), in ASCII digits only.
bool IsTimeWord(const wchar_t *word, size_t length)
{
    // The length is settled first because the tests below index up to word[7], which belongs to
    // the word only when it has 8 characters.
    if (length != 5 && length != 8)
        return false;
    bool time = IsAsciiDigit(word[0]) && IsAsciiDigit(word[1]) && word[2] == L':' &&
                IsAsciiDigit(word[3]) && IsAsciiDigit(word[4]);
    return time && (length == 5 || (word[5] == L'@' && IsAsciiDigit(word[6]) && IsAsciiDigit(word[7])));
}

// What swprintf wrote was the whole line: some runtimes cut it and still count it all.
bool Fits(int written, size_t capacity)
{
    return written >= 0 && static_cast<size_t>(written) < capacity;
}

// The message as the line carries it between its quotation marks.
std::wstring CarriedMessage(const wchar_t *message)
{
    std::wstring carried = message;
    for (wchar_t &c : carried) {
        if (c == L'"')
            c = kCarriedQuotationMark;
    }
    return carried;
}

void AppendOption(wchar_t *token, wchar_t letter)
{
    // The dash is written with the first letter only, so no letters means an empty token. Sound,
    // light and message together give "-ALM", which with its terminator fills the caller's 5
    // characters exactly.
    size_t length = wcslen(token);
    if (length == 0)
        token[length++] = L'-';
    token[length++] = letter;
    token[length] = L'\0';
}

} // namespace

MessageCode TimedAlarmLine(const wchar_t *selection, DayNumber alarmDay, DayNumber today,
                           int nowHour, int nowMinute, wchar_t *line, size_t capacity)
{
    // Only a plain space ends the time word. "12:30" followed directly by a line break and text
    // counts as one longer word and is refused as an invalid time.
    size_t wordLength = wcscspn(selection, L" ");
    if (!IsTimeWord(selection, wordLength))
        return kMsgTimeInvalid;
    int hour = TwoDigits(selection);
    int minute = TwoDigits(selection + 3);
    if (hour > 23)
        return kMsgHourTooLarge;
    if (minute >= 60)
        return kMsgMinuteTooLarge;
    // On the same day both times are compared as minutes since midnight: at 10:00 (600), "09:59"
    // (599) is refused and "10:00" is still accepted.
    if (alarmDay < today || (alarmDay == today && hour * 60 + minute < nowHour * 60 + nowMinute))
        return kMsgTimeInPast;

    const wchar_t *rest = selection + wordLength;
    while (*rest == L' ')
        ++rest;
    std::wstring carried = CarriedMessage(rest);
    // Points into carried, which therefore has to live until the line is written.
    const wchar_t *message = carried.c_str();
    // The digits go into the line as they were typed.
    const wchar_t hourText[] = {selection[0], selection[1], L'\0'};
    const wchar_t minuteText[] = {selection[3], selection[4], L'\0'};
    DiaryDate date = DateFromDayNumber(alarmDay);
    int written;
    // On 3 April 2002, "12:30@10 A" becomes -b20020403123010 -AM "A", while "12:30" alone becomes
    // -f200204031230 -A.
    if (wordLength == 8) {
        const wchar_t beforeText[] = {selection[6], selection[7], L'\0'};
        written = *message
            ? swprintf(line, capacity, L"-b%02d%02d%02d%ls%ls%ls -AM \"%ls\"", date.year, date.month,
                       date.day, hourText, minuteText, beforeText, message)
            : swprintf(line, capacity, L"-b%02d%02d%02d%ls%ls%ls -A", date.year, date.month,
                       date.day, hourText, minuteText, beforeText);
    } else {
        written = *message
            ? swprintf(line, capacity, L"-f%02d%02d%02d%ls%ls -AM \"%ls\"", date.year, date.month,
                       date.day, hourText, minuteText, message)
            : swprintf(line, capacity, L"-f%02d%02d%02d%ls%ls -A", date.year, date.month,
                       date.day, hourText, minuteText);
    }
    // Only a line buffer smaller than kRequestCapacity can be too short.
    return Fits(written, capacity) ? kRequestBuilt : kMsgTimeInvalid;
}

bool IntervalAlarmLine(int minutes, int actions, const wchar_t *message, wchar_t *line,
                       size_t capacity)
{
    wchar_t option[5] = L"";
    if (actions & kAlarmSound)
        AppendOption(option, L'A');
    if (actions & kAlarmLight)
        AppendOption(option, L'L');
    if (actions & kAlarmMessage)
        AppendOption(option, L'M');
    int written = swprintf(line, capacity, minutes / 100 != 0 ? L"-a%3d %ls" : L"-a%2d %ls",
                           minutes, option);
    // Must come before the append: written is used as an offset into the line and is subtracted
    // from the capacity, which would wrap around if it were larger.
    if (!Fits(written, capacity))
        return false;
    if (!(actions & kAlarmMessage))
        return true;
    std::wstring carried = CarriedMessage(message);
    return !carried.empty() && Fits(swprintf(line + written, capacity - written, L" \"%ls\"",
                                             carried.c_str()),
                                    capacity - written);
}
