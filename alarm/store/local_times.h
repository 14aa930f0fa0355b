#pragma once
#include <windows.h>
#include <ctime>

// Local times of the alarm program as absolute time values. Every conversion from local fields
// goes through the C runtime's mktime with the daylight-saving state left to the conversion, so
// an alarm means the wall-clock time the user gave in whatever zone the device is in.

// The time value of a local date and time; -1 when the runtime cannot convert it.
time_t LocalTimeValue(int year, int month, int day, int hour, int minute, int second = 0);

// The local fields of a time value; false when it has none.
bool LocalFields(time_t time, tm *fields);
// The same as a system time cut to the minute (seconds and milliseconds 0).
bool LocalMinuteFields(time_t time, SYSTEMTIME *fields);

// Now with seconds, and now cut to the minute, both read from the device clock.
time_t CurrentTime();
time_t CurrentMinute();

// The time cut to its minute (seconds 0).
time_t MinuteOf(time_t time);

// The local date of the reference at hour:minute:00.
time_t TodayAt(time_t reference, int hour, int minute);

// The same wall-clock time the given number of calendar days later, so that a daily alarm
// keeps its hour across a change of daylight saving.
time_t AddDays(time_t time, int days);

// 0 Sunday, 1 Monday, ... 6 Saturday.
int WeekdayOf(time_t time);

// The years an alarm may be set in, by a request or in the list: every year the runtime's
// 64-bit time conversion covers in any zone.
inline constexpr int kFirstAlarmYear = 1970;
inline constexpr int kLastAlarmYear = 2999;
bool IsAlarmYear(int year);

// Whether the date exists in the Gregorian calendar (month 1-12, day within the month).
bool IsValidDate(int year, int month, int day);
