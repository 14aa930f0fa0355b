#pragma once
#include "calendar.h"
#include "device_testing.h"

#include <string>

// The file's bytes, or "<none>" when there is no file.
inline std::string FileContent(const std::wstring &path)
{
    std::string bytes;
    return ReadFileBytes(path, &bytes) ? bytes : std::string("<none>");
}

// A text as an editor on the PC saves it in UTF-16: a byte order mark, then little-endian.
inline std::string Utf16FileBytes(const std::wstring &text)
{
    return "\xff\xfe" + std::string(reinterpret_cast<const char *>(text.data()), text.size() * sizeof(wchar_t));
}

inline DayNumber DayNumberOf(int year, int month, int day)
{
    return DayNumberFromDate(DiaryDate{static_cast<uint16_t>(year), static_cast<uint16_t>(month),
                                       static_cast<uint16_t>(day), 0, 0});
}
