/*
 * Turns file times into fixed-width local texts and back, and decides from two such texts whether
 * a name needs copying. Decisions compare plain strings, so the zero padding and the order from
 * year down to second must stay as they are. RecentThreshold yields the date part of the same
 * format, which NeedsCopy then compares with whole time texts.
 */
#include "time_text.h"

#include <cwchar>

namespace {

constexpr size_t kTimeTextLength = 19;
constexpr size_t kThresholdLength = 10;
constexpr ULONGLONG kTicksPerDay = 86400ULL * 10000000ULL;

// Stops at the first non-digit, so a field without digits reads as 0. The caller must have checked
// that the text reaches start + length.
int DecimalField(const std::wstring &text, size_t start, size_t length)
{
    int value = 0;
    for (size_t i = start; i < start + length && iswdigit(text[i]); ++i)
        value = value * 10 + (text[i] - L'0');
    return value;
}

// The day count read as its leading digits, at most as many days as a file time can go back.
ULONGLONG LeadingDays(const std::wstring &days)
{
    // 21350398 days, the largest count whose product with kTicksPerDay still fits 64 bits.
    // Checking after each digit also keeps value * 10 from overflowing.
    constexpr ULONGLONG kMostDays = ~0ULL / kTicksPerDay;
    ULONGLONG value = 0;
    for (wchar_t c : days) {
        if (c < L'0' || c > L'9')
            break;
        value = value * 10 + (c - L'0');
        if (value > kMostDays)
            return kMostDays;
    }
    return value;
}

} // namespace

std::wstring TimeTextOf(const SYSTEMTIME &local)
{
    wchar_t text[32];
    swprintf(text, std::size(text), L"%04u %02u/%02u %02u:%02u:%02u", local.wYear, local.wMonth,
             local.wDay, local.wHour, local.wMinute, local.wSecond);
    return text;
}

std::wstring TimeTextOf(const FILETIME &utc)
{
    FILETIME localTime;
    SYSTEMTIME local;
    // A failed conversion gives the same empty text as a missing file.
    if (!FileTimeToLocalFileTime(&utc, &localTime) || !FileTimeToSystemTime(&localTime, &local))
        return {};
    return TimeTextOf(local);
}

bool ParseTimeText(const std::wstring &text, SYSTEMTIME *local)
{
    // Only the length is checked; separators and field ranges are not.
    if (text.size() < kTimeTextLength)
        return false;
    *local = SYSTEMTIME{};
    local->wYear = static_cast<WORD>(DecimalField(text, 0, 4));
    local->wMonth = static_cast<WORD>(DecimalField(text, 5, 2));
    local->wDay = static_cast<WORD>(DecimalField(text, 8, 2));
    local->wHour = static_cast<WORD>(DecimalField(text, 11, 2));
    local->wMinute = static_cast<WORD>(DecimalField(text, 14, 2));
    local->wSecond = static_cast<WORD>(DecimalField(text, 17, 2));
    return true;
}

bool FileTimeOfTimeText(const std::wstring &text, FILETIME *utc)
{
    SYSTEMTIME local;
    FILETIME localTime;
    // Out-of-range fields, such as month 0, are rejected here by SystemTimeToFileTime.
    return ParseTimeText(text, &local) && SystemTimeToFileTime(&local, &localTime) &&
           LocalFileTimeToFileTime(&localTime, utc);
}

std::wstring RecentThreshold(const std::wstring &days, const SYSTEMTIME &now)
{
    const std::wstring kNoThreshold = L"0000 00/00";
    if (days.empty())
        return kNoThreshold;
    FILETIME nowTime;
    if (!SystemTimeToFileTime(&now, &nowTime))
        return kNoThreshold;
    ULARGE_INTEGER ticks{};
    ticks.LowPart = nowTime.dwLowDateTime;
    ticks.HighPart = nowTime.dwHighDateTime;
    // Local time is counted as bare calendar ticks with no zone conversion, so each day back is
    // exactly 24 hours: 30 days before 1998 06/15 is 1998 05/16.
    ULONGLONG back = LeadingDays(days) * kTicksPerDay;
    if (back > ticks.QuadPart)
        return kNoThreshold;
    ticks.QuadPart -= back;
    FILETIME thenTime{ticks.LowPart, ticks.HighPart};
    SYSTEMTIME then;
    if (!FileTimeToSystemTime(&thenTime, &then))
        return kNoThreshold;
    return TimeTextOf(then).substr(0, kThresholdLength);
}

bool NeedsCopy(const std::wstring &pcTime, const std::wstring &deviceTime,
               const std::wstring &threshold)
{
    if (pcTime == deviceTime)
        return false;
    // A bare date is a prefix of that day's time texts and sorts before them, so even 00:00:00 on
    // the threshold day counts as recent.
    return !(pcTime < threshold && deviceTime < threshold);
}
