#pragma once
#include <windows.h>
#include <string>

// A local date and time to the minute as the number yyyymmddhhmm, so that comparing stamps
// compares times. Registrations are kept and compared in this form.
using MinuteStamp = unsigned long long;

// False when the date or time does not exist (month 13, 30 February, hour 24, ...).
bool MinuteStampFromTime(const SYSTEMTIME &time, MinuteStamp *stamp);
SYSTEMTIME TimeFromMinuteStamp(MinuteStamp stamp);

// The stored text "yyyy-mm-dd hh:mm".
std::wstring FormatMinuteStamp(MinuteStamp stamp);
// False unless the text is exactly that form with an existing date and time.
bool ParseMinuteStamp(const std::wstring &text, MinuteStamp *stamp);
