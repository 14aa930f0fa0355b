/*
 * Converts a count of seconds since the start of 1970 UTC to and from local calendar fields,
 * SYSTEMTIME, FILETIME and formatted text. value holds that count, and -1 marks a time that could
 * not be made. Local readings go through GetLocalTm; when it fails the field getters give 0,
 * Format gives an empty text and GetAsSystemTime returns false.
 */
#include "framework_time.h"
#include <iterator>
#include "device_clock.h"

namespace {

// FILETIME counts ticks of 100 nanoseconds from 1601; these two constants bridge it to seconds
// from 1970.
constexpr long long kTicksPerSecond = 10000000;
constexpr long long kSecondsFrom1601To1970 = 11644473600LL;

} // namespace

CTime::CTime(int year, int month, int day, int hour, int minute, int second)
{
    tm fields{};
    // tm counts years from 1900 and months from 0, so March 2024 is 124 and 2. mktime reads the
    // fields as local time, carries over values such as day 32 into the next month, and returns -1
    // for a time it cannot represent.
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1; // the conversion decides whether daylight saving applies
    value = mktime(&fields);
}

// The milliseconds and the weekday of the SYSTEMTIME are not used.
CTime::CTime(const SYSTEMTIME &localTime)
    : CTime(localTime.wYear, localTime.wMonth, localTime.wDay, localTime.wHour,
            localTime.wMinute, localTime.wSecond)
{
}

CTime::CTime(const FILETIME &utcTime)
{
    long long ticks = (static_cast<long long>(utcTime.dwHighDateTime) << 32) | utcTime.dwLowDateTime;
    // The division drops the fraction of a second. 116444736000000000 ticks are 11644473600
    // seconds, which gives value 0, the start of 1970.
    value = ticks / kTicksPerSecond - kSecondsFrom1601To1970;
}

CTime CTime::GetCurrentTime()
{
    return CTime(GetDeviceTime());
}

bool CTime::GetLocalTm(tm *fields) const
{
    if (value == -1)
        return false;
    return localtime_s(fields, &value) == 0;
}

namespace {

int LocalField(const CTime &time, int tm::*field, int offset)
{
    tm fields{};
    // The offset undoes the base of tm: tm_year 124 + 1900 is 2024. A result of 0 stands for no
    // time, but is also a real hour, minute, second or weekday (Sunday).
    return time.GetLocalTm(&fields) ? fields.*field + offset : 0;
}

} // namespace

int CTime::GetYear() const { return LocalField(*this, &tm::tm_year, 1900); }
int CTime::GetMonth() const { return LocalField(*this, &tm::tm_mon, 1); }
int CTime::GetDay() const { return LocalField(*this, &tm::tm_mday, 0); }
int CTime::GetHour() const { return LocalField(*this, &tm::tm_hour, 0); }
int CTime::GetMinute() const { return LocalField(*this, &tm::tm_min, 0); }
int CTime::GetSecond() const { return LocalField(*this, &tm::tm_sec, 0); }
int CTime::GetWeekday() const { return LocalField(*this, &tm::tm_wday, 0); }

bool CTime::GetAsSystemTime(SYSTEMTIME *localTime) const
{
    tm fields{};
    // On failure the caller's structure is left untouched.
    if (!GetLocalTm(&fields))
        return false;
    *localTime = {};
    localTime->wYear = static_cast<WORD>(fields.tm_year + 1900);
    localTime->wMonth = static_cast<WORD>(fields.tm_mon + 1);
    localTime->wDay = static_cast<WORD>(fields.tm_mday);
    localTime->wDayOfWeek = static_cast<WORD>(fields.tm_wday);
    localTime->wHour = static_cast<WORD>(fields.tm_hour);
    localTime->wMinute = static_cast<WORD>(fields.tm_min);
    localTime->wSecond = static_cast<WORD>(fields.tm_sec);
    return true;
}

bool CTime::GetAsFileTime(FILETIME *utcTime) const
{
    // A time before 1601 would give negative ticks, so it is refused. SetStatus of CFile relies on
    // the false answer to leave such a time alone.
    if (value == -1 || value < -kSecondsFrom1601To1970)
        return false;
    long long ticks = (static_cast<long long>(value) + kSecondsFrom1601To1970) * kTicksPerSecond;
    utcTime->dwLowDateTime = static_cast<DWORD>(ticks);
    utcTime->dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return true;
}

CString CTime::Format(const wchar_t *format) const
{
    tm fields{};
    wchar_t text[256];
    // wcsftime returns 0 when the text and its terminator need more than 256 units, so a result
    // that is too long comes back empty, not cut.
    if (!GetLocalTm(&fields) || wcsftime(text, std::size(text), format, &fields) == 0)
        return CString();
    return CString(text);
}
