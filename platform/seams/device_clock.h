#pragma once
#include <windows.h>
#include <ctime>

// The local date and time now. Programs read the time only through here, so that tests can set
// the clock: in-process with SetDeviceClock, across processes with the environment's clock offset.
void GetDeviceLocalTime(SYSTEMTIME *now);

// The same instant as seconds since 1970 UTC, for code that works with time_t.
time_t GetDeviceTime();

// Holds the clock at a fixed local time until called with nullptr (tests only).
void SetDeviceClock(const SYSTEMTIME *localTime);

// Where a test device environment keeps its clock offset: a REG_DWORD of signed seconds
// added to the real time, read at every call so running programs follow a change.
inline constexpr wchar_t kDeviceClockKey[] = L"Software\\DeviceEnvironment";
inline constexpr wchar_t kDeviceClockOffsetValue[] = L"ClockOffsetSeconds";
