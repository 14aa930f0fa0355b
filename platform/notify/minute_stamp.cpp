/*
 * Packs a date and time into one decimal number with two digits per field below the year, and
 * converts it to and from text. Validation sits in MinuteStampFromTime alone: ParseMinuteStamp
 * checks the form and then passes its fields there, while TimeFromMinuteStamp and
 * FormatMinuteStamp take the stamp as valid.
 */
#include "minute_stamp.h"

#include <cwchar>

namespace {

bool LeapYear(unsigned year)
{
    // 2000 is a leap year, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 to 12, as it indexes the table; MinuteStampFromTime tests it before this
// call.
unsigned DaysInMonth(unsigned year, unsigned month)
{
    static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && LeapYear(year) ? 29 : kDays[month - 1];
}

} // namespace

// Seconds are dropped, and on failure *stamp is left untouched. 2002-04-03 12:30 becomes
// 200204031230, which is beyond 32 bits, hence the ULL in the calculation.
bool MinuteStampFromTime(const SYSTEMTIME &time, MinuteStamp *stamp)
{
    if (time.wYear < 1601 || time.wYear > 9999 || time.wMonth < 1 || time.wMonth > 12 ||
        time.wDay < 1 || time.wDay > DaysInMonth(time.wYear, time.wMonth) || time.wHour > 23 ||
        time.wMinute > 59)
        return false;
    *stamp = (((time.wYear * 100ULL + time.wMonth) * 100 + time.wDay) * 100 + time.wHour) * 100 +
             time.wMinute;
    return true;
}

SYSTEMTIME TimeFromMinuteStamp(MinuteStamp stamp)
{
    SYSTEMTIME time{};
    time.wMinute = static_cast<WORD>(stamp % 100);
    time.wHour = static_cast<WORD>(stamp / 100 % 100);
    // For 200204031230 the division leaves 20020403, and the remainder is day 3.
    time.wDay = static_cast<WORD>(stamp / 10000 % 100);
    time.wMonth = static_cast<WORD>(stamp / 1000000 % 100);
    time.wYear = static_cast<WORD>(stamp / 100000000);
    return time;
}

std::wstring FormatMinuteStamp(MinuteStamp stamp)
{
    SYSTEMTIME time = TimeFromMinuteStamp(stamp);
    wchar_t text[32];
    swprintf(text, std::size(text), L"%04u-%02u-%02u %02u:%02u", time.wYear, time.wMonth,
             time.wDay, time.wHour, time.wMinute);
    return text;
}

bool ParseMinuteStamp(const std::wstring &text, MinuteStamp *stamp)
{
    static constexpr wchar_t kPattern[] = L"dddd-dd-dd dd:dd";
    if (text.size() != std::size(kPattern) - 1)
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        bool digit = text[i] >= L'0' && text[i] <= L'9';
        if (kPattern[i] == L'd' ? !digit : text[i] != kPattern[i])
            return false;
    }
    auto number = [&text](size_t start, size_t length) {
        // The digits were checked above, so no sign or blank reaches wcstoul; base 10 keeps "08"
        // from being read as octal.
        return static_cast<WORD>(std::wcstoul(text.substr(start, length).c_str(), nullptr, 10));
    };
    SYSTEMTIME time{};
    time.wYear = number(0, 4);
    time.wMonth = number(5, 2);
    time.wDay = number(8, 2);
    time.wHour = number(11, 2);
    time.wMinute = number(14, 2);
    return MinuteStampFromTime(time, stamp);
}
