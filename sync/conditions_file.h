#pragma once
#include "sync_options.h"

#include <string>

// "Trunvo.sys" in the folder of the running program: the conditions last confirmed, as
// dateFrom,dateTo,days in one line of ANSI text.
std::wstring StateFilePath();

// Replaces dateFrom, dateTo and days by the file's values. A missing file is created empty and
// the values stay as they are.
void LoadConditions(const std::wstring &stateFile, SyncOptions &options);
bool SaveConditions(const std::wstring &stateFile, const SyncOptions &options);

// The three fields of a state file's bytes.
void ReadConditionFields(const std::string &bytes, SyncOptions &options);
