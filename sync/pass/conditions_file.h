#pragma once
#include "options.h"

#include <string>

// "Trunvo.sys" in the folder of the running program: the conditions last confirmed, as
// dateFrom,dateTo,days in one line of ANSI text. Fields after those three, which their readers
// drop: the days old contents are kept (backupDays), and "1" when the calendar file of the days
// is kept (dayCalendar). Each is written only when it or a later one is set.
std::wstring StateFilePath();

// Replaces dateFrom, dateTo, days, backupDays and dayCalendar by the file's values. A missing file is created
// empty and the values stay as they are.
void LoadConditions(const std::wstring &stateFile, SyncOptions &options);
bool SaveConditions(const std::wstring &stateFile, const SyncOptions &options);

// The fields of a state file's bytes.
void ReadConditionFields(const std::string &bytes, SyncOptions &options);
