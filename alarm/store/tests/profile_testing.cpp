/*
 * Gives tests direct access to the alarm profile and to the device clock. Tests lay down entries
 * with plain registry calls and read them back the same way, so most checks do not depend on the
 * program's own reading and writing; the snapshot is the exception, as it uses ReadSection.
 * ClockAt sets the clock for a scope.
 */
#include "profile_testing.h"
#include "device_clock.h"
#include "device_testing.h"
#include "sections.h"

#include <gtest/gtest.h>

namespace {

std::wstring SectionKey(const std::wstring &section)
{
    return std::wstring(kAlarmProfileKey) + L"\\" + section;
}

} // namespace

// Takes away the whole tree, the single-minute sections included, so no start or firing carries
// over from an earlier test.
void ResetAlarmProfile()
{
    DeleteRegistryTree(HKEY_CURRENT_USER, kAlarmProfileKey);
}

void WriteProfileDword(const std::wstring &section, const wchar_t *entry, DWORD value)
{
    EXPECT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, SectionKey(section).c_str(), entry, REG_DWORD,
                              &value, sizeof(value)),
              ERROR_SUCCESS);
}

void WriteProfileText(const std::wstring &section, const wchar_t *entry, const std::wstring &text)
{
    // The size is in bytes and includes the terminating null: "abc" takes (3 + 1) * 2 = 8.
    EXPECT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, SectionKey(section).c_str(), entry, REG_SZ,
                              text.c_str(), static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
}

std::optional<DWORD> ProfileDword(const std::wstring &section, const wchar_t *entry)
{
    DWORD value = 0;
    DWORD size = sizeof(value);
    // A value of another registry type is refused, so it gives nullopt just as a missing one does.
    if (RegGetValueW(HKEY_CURRENT_USER, SectionKey(section).c_str(), entry, RRF_RT_REG_DWORD,
                     nullptr, &value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

std::optional<std::wstring> ProfileText(const std::wstring &section, const wchar_t *entry)
{
    wchar_t text[1024];
    DWORD size = sizeof(text);
    // RegGetValueW ends the text with a null even if the stored bytes have none. A text that does
    // not fit the 1024 characters gives nullopt.
    if (RegGetValueW(HKEY_CURRENT_USER, SectionKey(section).c_str(), entry, RRF_RT_REG_SZ, nullptr,
                     text, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(text);
}

std::vector<std::wstring> ProfileEntries(const std::wstring &section)
{
    std::vector<std::wstring> names;
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, SectionKey(section).c_str(), 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
        return names;
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        // Set again in each round, since the call replaces it with the length of the name found.
        DWORD length = ARRAYSIZE(name);
        if (RegEnumValueW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        names.push_back(name);
    }
    RegCloseKey(key);
    return names;
}

std::map<std::wstring, std::vector<StoredEntry>> ProfileSnapshot()
{
    std::map<std::wstring, std::vector<StoredEntry>> sections;
    HKEY key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kAlarmProfileKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return sections;
    // The root takes over the key and closes it on return, so there must be no RegCloseKey here.
    ProfileRoot root(key);
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        DWORD length = ARRAYSIZE(name);
        if (RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) !=
            ERROR_SUCCESS)
            break;
        // The map orders sections by name, so comparing two snapshots does not depend on the order
        // in which the registry lists the keys.
        sections[name] = ReadSection(key, name);
    }
    return sections;
}

void WriteSection(const std::wstring &section, const SectionValues &v)
{
    // The entry names are spelled out here, so changing a name constant in the program does not
    // change the test data with it.
    WriteProfileDword(section, L"TIMETYPE", v.timeType);
    WriteProfileDword(section, L"YEAR", v.year);
    WriteProfileDword(section, L"MONTH", v.month);
    WriteProfileDword(section, L"DAY", v.day);
    WriteProfileDword(section, L"HOUR", v.hour);
    WriteProfileDword(section, L"MINUTE", v.minute);
    WriteProfileDword(section, L"AFTERMINUTE", v.afterMinutes);
    WriteProfileDword(section, L"ALARM", v.sound);
    WriteProfileDword(section, L"LIGTH", v.light);
    WriteProfileDword(section, L"DIALOG", v.dialog);
    WriteProfileDword(section, L"EXECAP", v.execute);
    // A text that is not given is not written, but one already in the section stays.
    if (v.message)
        WriteProfileText(section, L"DIALOGMESSAGE", *v.message);
    if (v.program)
        WriteProfileText(section, L"EXECAPNAME", *v.program);
    WriteProfileDword(section, L"HANDLE", v.handle);
}

ClockAt::ClockAt(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second)
{
    SYSTEMTIME time = MakeLocalTime(year, month, day, hour, minute, second);
    SetDeviceClock(&time);
}

ClockAt::~ClockAt()
{
    // Passes null rather than an earlier time, so the end of an inner ClockAt does not bring back
    // the time of an outer one.
    SetDeviceClock(nullptr);
}
