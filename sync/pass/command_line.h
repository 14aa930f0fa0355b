#pragma once
#include "options.h"

#include <string>

// Reads "/PC", "/CE", "/XM", "/DT" and "/DY" from the program's command line, upper-cased, into
// options. Gives false (the parameter error) when "/PC" has no value, neither "/CE" nor "/XM" is
// given, or "/DT" has no value.
bool ReadCommandLine(const std::wstring &commandLine, SyncOptions &options);
