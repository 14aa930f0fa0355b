/*
 * Converts between time values and local calendar fields, so that calendar steps follow the local
 * clock. Fields are obtained through LocalFields and times are built through LocalTimeValue. A
 * time of -1 means failure: LocalFields refuses it, and the functions that derive one time from
 * another then return -1 as well.
 */
#include "local_times.h"
#include "device_clock.h"

time_t LocalTimeValue(int year, int month, int day, int hour, int minute, int second)
{
    tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // Lets mktime decide whether daylight time applies; 0 would shift summer times by an hour in a
    // zone that has it.
    fields.tm_isdst = -1;
    return mktime(&fields);
}

bool LocalFields(time_t time, tm *fields)
{
    // -1 is the failure value of mktime, so it is refused although it also names the second before
    // the epoch.
    return time != -1 && localtime_s(fields, &time) == 0;
}

bool LocalMinuteFields(time_t time, SYSTEMTIME *fields)
{
    tm local;
    if (!LocalFields(time, &local))
        return false;
    *fields = SYSTEMTIME{};
    fields->wYear = static_cast<WORD>(local.tm_year + 1900);
    fields->wMonth = static_cast<WORD>(local.tm_mon + 1);
    fields->wDay = static_cast<WORD>(local.tm_mday);
    fields->wHour = static_cast<WORD>(local.tm_hour);
    fields->wMinute = static_cast<WORD>(local.tm_min);
    return true;
}

namespace {

time_t DeviceTime(bool withSeconds)
{
    SYSTEMTIME now;
    GetDeviceLocalTime(&now);
    return LocalTimeValue(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
                          withSeconds ? now.wSecond : 0);
}

} // namespace

time_t CurrentTime()
{
    return DeviceTime(true);
}

time_t CurrentMinute()
{
    return DeviceTime(false);
}

time_t MinuteOf(time_t time)
{
    tm fields;
    if (!LocalFields(time, &fields))
        return -1;
    return LocalTimeValue(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, fields.tm_hour,
                          fields.tm_min);
}

time_t TodayAt(time_t reference, int hour, int minute)
{
    tm fields;
    if (!LocalFields(reference, &fields))
        return -1;
    return LocalTimeValue(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday, hour, minute);
}

// Keeps the clock time across a daylight change, which adding 86400 seconds would not. mktime
// carries the day over: 30 April plus 1 is day 31, which becomes 1 May.
time_t AddDays(time_t time, int days)
{
    tm fields;
    if (!LocalFields(time, &fields))
        return -1;
    return LocalTimeValue(fields.tm_year + 1900, fields.tm_mon + 1, fields.tm_mday + days,
                          fields.tm_hour, fields.tm_min, fields.tm_sec);
}

// 0 is Sunday and also the answer for a time that cannot be converted.
int WeekdayOf(time_t time)
{
    tm fields;
    return LocalFields(time, &fields) ? fields.tm_wday : 0;
}

bool IsAlarmYear(int year)
{
    return year >= kFirstAlarmYear && year <= kLastAlarmYear;
}

bool IsValidDate(int year, int month, int day)
{
    auto isLeapYear = [](int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; };
    static constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1)
        return false;
    // February ends on the 29th in 2000 and 2004, but on the 28th in 1900.
    int last = kDaysInMonth[month - 1] + (month == 2 && isLeapYear(year) ? 1 : 0);
    return day <= last;
}
