#pragma once
#include <string_view>

// A test device environment may ask the browser stand-in to record how it was started instead
// of opening anything: a REG_SZ file path under the environment's key (device_clock.h).
inline constexpr wchar_t kBrowserRecordValue[] = L"BrowserRecordFile";

// When the environment names a record file, appends the command line to it as one UTF-8 line
// ending in CR LF and returns true; false when no record is asked for.
bool RecordStart(std::wstring_view commandLine);
