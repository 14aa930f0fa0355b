#pragma once
#include <string>

// The inputs of one run, from the command line and the conditions the user confirmed.
struct SyncOptions {
    std::wstring pcPattern;     // PC folder, a backslash and a wildcard
    std::wstring devicePattern; // device folder, a backslash and a wildcard
    bool useInstallFile = false; // device folder from the device's install-location file
    std::wstring dateFrom;      // lowest day-file name stem; empty = no period
    std::wstring dateTo;        // highest stem; "99999999" for an open end
    std::wstring days;          // "updated within so many days"; empty = no such condition
    std::wstring backupDays;    // days old contents are kept, as the state file gives them;
                                // empty = the default
    bool dayCalendar = false;   // keep the PC's calendar file of the days after each pass
    std::wstring recordFolder;  // where the record of the last pass is kept, beside the state
                                // file; empty = the program's own folder
};

inline constexpr wchar_t kOpenPeriodStart[] = L"00000000";
inline constexpr wchar_t kOpenPeriodEnd[] = L"99999999";
