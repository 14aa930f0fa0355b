#pragma once
#include "file_side.h"

#include <windows.h>
#include <string>
#include <vector>

// The calendar file the PC's calendar programs subscribe to, kept in the PC folder.
inline constexpr wchar_t kDayCalendarName[] = L"Vemo.ics";

// One day file as the calendar takes it.
struct DayText {
    SYSTEMTIME day{};     // the date its name gives
    FILETIME written{};   // its last-write time (UTC)
    std::wstring text;
};

// The date of a day file's name "yyyymmdd.dat" (any letter case); false for any other name or
// a date that does not exist.
bool DayOfFileName(const std::wstring &name, SYSTEMTIME *day);

// The whole iCalendar file of the days, in the order given.
std::string CalendarText(const std::vector<DayText> &days);

// After a pass: makes the calendar file afresh when the pass changed a day file on the PC or when
// the file is missing. Gives the line the pass's summary adds: empty, or that the file could not
// be written and why.
std::wstring KeepDayCalendar(const std::wstring &pcFolder, bool pcDaysChanged);

// Makes the calendar file in the PC folder afresh from the day files there, in one step: on
// failure the previous file stays whole. A day file that cannot be read or is not Shift-JIS text
// is left out. ERROR_SUCCESS or the error of the write.
DWORD WriteDayCalendar(FileSide &pc, const std::wstring &pcFolder);
