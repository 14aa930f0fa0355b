#pragma once
#include "record.h"
#include "registry_profile.h"

#include <windows.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The alarm profile of the test device, HKEY_CURRENT_USER\software\RADIRADA\Alarm.
inline constexpr wchar_t kAlarmProfileKey[] = L"software\\RADIRADA\\Alarm";
void ResetAlarmProfile();
void WriteProfileDword(const std::wstring &section, const wchar_t *entry, DWORD value);
void WriteProfileText(const std::wstring &section, const wchar_t *entry, const std::wstring &text);
// A value of a section; nothing when missing.
std::optional<DWORD> ProfileDword(const std::wstring &section, const wchar_t *entry);
std::optional<std::wstring> ProfileText(const std::wstring &section, const wchar_t *entry);
// Names of the values a section holds.
std::vector<std::wstring> ProfileEntries(const std::wstring &section);
// Every section of the profile with its entries as stored, by name.
std::map<std::wstring, std::vector<StoredEntry>> ProfileSnapshot();

// A complete record section as the program writes it.
struct SectionValues {
    DWORD handle = 1;
    DWORD timeType = 1;
    DWORD year = 0, month = 0, day = 0, hour = 0, minute = 0, afterMinutes = 0;
    DWORD sound = 0, light = 0, dialog = 0, execute = 0;
    std::optional<std::wstring> message = std::nullopt;
    std::optional<std::wstring> program = std::nullopt;
};
void WriteSection(const std::wstring &section, const SectionValues &values);

// Holds the device clock at a local time for the lifetime of the object.
class ClockAt {
public:
    ClockAt(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second = 0);
    ~ClockAt();
    ClockAt(const ClockAt &) = delete;
    ClockAt &operator=(const ClockAt &) = delete;
};

// An application on the test device's alarm profile, for the profile's own reads and writes.
class TestProfileApp : public CApplication {
public:
    TestProfileApp() : CApplication(kAlarmAppName) { SetRegistryKey(kRegistryKey); }
    BOOL InitInstance() override { return FALSE; }
};
