#pragma once
#include <windows.h>
#include <string>

// A file time as local time "yyyy mm/dd hh:mm:ss". Every field has a fixed width, so comparing
// two of them as texts orders them in time. A missing file has the empty text.
std::wstring TimeTextOf(const FILETIME &utc);
std::wstring TimeTextOf(const SYSTEMTIME &local);

// The fields of a time text (false when it is too short to hold them).
bool ParseTimeText(const std::wstring &text, SYSTEMTIME *local);
// The UTC file time a time text stands for.
bool FileTimeOfTimeText(const std::wstring &text, FILETIME *utc);

// "yyyy mm/dd" of the day `days` days before now; "0000 00/00" when days is empty. Any time text
// of that day or later compares greater, so a file written on that day counts as recent.
std::wstring RecentThreshold(const std::wstring &days, const SYSTEMTIME &now);

// A name needs a copy when its two times differ, unless neither is recent.
bool NeedsCopy(const std::wstring &pcTime, const std::wstring &deviceTime,
               const std::wstring &threshold);
