#pragma once
#include <windows.h>
#include <compare>
#include <ctime>
#include "framework_string.h"

// An absolute time (seconds since 1970 UTC) read and written as local time. Local fields are
// converted with the C runtime's mktime with the daylight-saving state left to the conversion.
class CTime {
public:
    CTime() = default;                         // the time value 0
    explicit CTime(time_t value) : value(value) {}
    // Local date and time; -1 (invalid) when the runtime cannot convert it.
    CTime(int year, int month, int day, int hour, int minute, int second);
    explicit CTime(const SYSTEMTIME &localTime);   // milliseconds dropped
    explicit CTime(const FILETIME &utcTime);       // file time (UTC), fractions of a second dropped

    static CTime GetCurrentTime();             // now, from the device clock

    time_t GetTime() const { return value; }
    bool IsValid() const { return value != -1; }
    int GetYear() const;
    int GetMonth() const;                      // 1-12
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetWeekday() const;                    // 0 Sunday ... 6 Saturday
    bool GetLocalTm(tm *fields) const;         // false when the value has no local fields
    bool GetAsSystemTime(SYSTEMTIME *localTime) const;
    bool GetAsFileTime(FILETIME *utcTime) const;

    // strftime formatting of the local fields ("%Y %m/%d %H:%M:%S"); empty when invalid.
    CString Format(const wchar_t *format) const;

    CTime operator+(long long seconds) const { return CTime(value + seconds); }
    CTime operator-(long long seconds) const { return CTime(value - seconds); }
    long long operator-(const CTime &other) const { return value - other.value; } // seconds
    friend auto operator<=>(const CTime &, const CTime &) = default;

private:
    time_t value = 0;
};
