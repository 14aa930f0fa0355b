#pragma once
#include <string>

// The diary's figures through the paint, each against its floor in the same run, measured in
// turns so that a change in the machine's load falls on both: the start to the first week
// drawn and a week change drawn, against the same 32 windows of bench/week_floor; a week with
// the longest day file a pane holds (30 000 characters), against Wine's notepad opening the same file.

// daysFolder: the DailyData folder of the data folder the install-location file names now.
void MeasureWeekAgainstFloor(const std::wstring &diary, const std::wstring &daysFolder,
                             int yearsOfEntries);
// largeDataFolder: a data folder whose today's day file this writes; the install-location file
// is pointed at it for the while.
void MeasureLargeDayFile(const std::wstring &diary, const std::wstring &largeDataFolder);
