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

inline DayNumber DayNumberOf(int year, int month, int day)
{
    return DayNumberFromDate(DiaryDate{static_cast<uint16_t>(year), static_cast<uint16_t>(month),
                                       static_cast<uint16_t>(day), 0, 0});
}
