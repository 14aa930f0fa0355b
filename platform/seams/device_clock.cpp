/*
 * Supplies the current time either from a held local time or from the system clock shifted by a
 * registry offset. UtcTicksNow makes that choice for GetDeviceTime, while GetDeviceLocalTime hands
 * out a held time directly. All arithmetic is done in UTC ticks of 100 nanoseconds.
 */
#include "device_clock.h"

namespace {

bool clockFixed = false;
SYSTEMTIME fixedLocalTime;

constexpr LONGLONG kTicksPerSecond = 10000000;
constexpr LONGLONG kTicksFrom1601To1970 = 116444736000000000LL;

// A missing value or one of another type counts as 0, which leaves the real time. The DWORD is
// read as signed: 0xFFFFFFC4 means 60 seconds back.
LONG ReadClockOffset()
{
    DWORD offset = 0;
    DWORD size = sizeof(offset);
    if (RegGetValueW(HKEY_CURRENT_USER, kDeviceClockKey, kDeviceClockOffsetValue, RRF_RT_REG_DWORD,
                     nullptr, &offset, &size) != ERROR_SUCCESS)
        return 0;
    return static_cast<LONG>(offset);
}

LONGLONG ToTicks(const FILETIME &time)
{
    return (static_cast<LONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

FILETIME FromTicks(LONGLONG ticks)
{
    FILETIME time;
    time.dwLowDateTime = static_cast<DWORD>(ticks);
    time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return time;
}

// Now as UTC ticks since 1601.
LONGLONG UtcTicksNow()
{
    if (clockFixed) {
        SYSTEMTIME utc;
        FILETIME time;
        if (!TzSpecificLocalTimeToSystemTime(nullptr, &fixedLocalTime, &utc) ||
            !SystemTimeToFileTime(&utc, &time))
            return 0;
        return ToTicks(time);
    }
    FILETIME time;
    GetSystemTimeAsFileTime(&time);
    return ToTicks(time) + ReadClockOffset() * kTicksPerSecond;
}

} // namespace

void GetDeviceLocalTime(SYSTEMTIME *now)
{
    if (clockFixed) {
        *now = fixedLocalTime;
        return;
    }
    FILETIME utcTime = FromTicks(UtcTicksNow());
    SYSTEMTIME utc;
    if (!FileTimeToSystemTime(&utcTime, &utc) ||
        !SystemTimeToTzSpecificLocalTime(nullptr, &utc, now))
        GetLocalTime(now);
}

time_t GetDeviceTime()
{
    return static_cast<time_t>((UtcTicksNow() - kTicksFrom1601To1970) / kTicksPerSecond);
}

void SetDeviceClock(const SYSTEMTIME *localTime)
{
    clockFixed = localTime != nullptr;
    if (clockFixed) {
        fixedLocalTime = *localTime;
        // Keep the weekday consistent with the date, as the real clock does.
        FILETIME time;
        // SystemTimeToFileTime ignores the weekday it is given, so converting back fills in the
        // right one. A date it rejects stays as passed.
        if (SystemTimeToFileTime(&fixedLocalTime, &time))
            FileTimeToSystemTime(&time, &fixedLocalTime);
    }
}
