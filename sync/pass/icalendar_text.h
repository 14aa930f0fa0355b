#pragma once
#include <windows.h>
#include <string>
#include <string_view>

// The pieces of an iCalendar file (RFC 5545): UTF-8 content lines ended by CR LF and folded.

// Longest content line, in octets, before it is folded.
inline constexpr size_t kLongestContentLine = 75;

// A TEXT value: backslash, semicolon and comma escaped, every line break written as "\n".
std::string EscapedText(std::wstring_view text);
// Appends "name:value" as content lines: folded before kLongestContentLine octets, a
// continuation line starting with one space, no UTF-8 character split.
void AppendContentLine(std::string &out, std::string_view name, std::string_view value);
// "yyyymmdd" of a date, and "yyyymmddThhmmss" of a local (floating) time.
std::string DateValue(const SYSTEMTIME &day);
std::string LocalTimeValue(const SYSTEMTIME &time);
// "yyyymmddThhmmssZ" of a file time.
std::string UtcTimeValue(const FILETIME &utc);
