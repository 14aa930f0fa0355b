#pragma once
#include "sync_options.h"

#include <string>

// "Trunvo.sys" in the folder of the running program: the conditions last confirmed, as
// dateFrom,dateTo,days in one line of ANSI text. A fourth field, which readers of the three
// drop, holds the days old contents are kept (backupDays); it is written back only when the
// file had one.
std::wstring StateFilePath();

// Replaces dateFrom, dateTo, days and backupDays by the file's values. A missing file is created
// empty and the values stay as they are.
void LoadConditions(const std::wstring &stateFile, SyncOptions &options);
bool SaveConditions(const std::wstring &stateFile, const SyncOptions &options);

// The four fields of a state file's bytes.
void ReadConditionFields(const std::string &bytes, SyncOptions &options);
