#pragma once
#include "alarm_record.h"
#include "framework_app.h"

#include <ctime>
#include <string>
#include <vector>

// The alarm profile under HKEY_CURRENT_USER\software\RADIRADA\Alarm: list sections "0", "1", ...
// written by the list, added sections "ADD_0", "ADD_1", ... written by requests, and
// "RepeatRequest", the start last registered with the system. A family ends at the first section
// whose HANDLE is 0 or missing.

inline constexpr wchar_t kRegistryKey[] = L"RADIRADA";
// Default texts: for firing and the list sections, and for the list's reading of added sections.
inline constexpr wchar_t kNotSetText[] = L"NOT SET";
inline constexpr wchar_t kEmptyText[] = L"";

std::wstring ListSection(int index);
std::wstring AddedSection(int index);

AlarmRecord ReadRecord(CApplication &app, const wchar_t *section, const wchar_t *defaultText);
// Every record of a family, in section order.
std::vector<AlarmRecord> ReadListSections(CApplication &app, const wchar_t *defaultText);
std::vector<AlarmRecord> ReadAddedSections(CApplication &app, const wchar_t *defaultText);

// Frees every used section of the family, keeping HANDLE = 0 in it.
void ClearListSections(CApplication &app);
void ClearAddedSections(CApplication &app);
void SaveListSections(CApplication &app, const std::vector<AlarmRecord> &records);
// Clears the list sections and saves the records in their place, under the profile lock.
void WriteBackList(CApplication &app, const std::vector<AlarmRecord> &records);

// The time entries of a record, TIMETYPE to AFTERMINUTE.
void WriteTimeEntries(CApplication &app, const wchar_t *section, const AlarmRecord &record);
// A request's alarm goes into an added section in two steps: its time entries first, then its
// action entries and last HANDLE = 2, so that the section is used only once it is complete.
void WriteAddedActions(CApplication &app, const wchar_t *section, const AlarmRecord &record);

// The first added section whose HANDLE reads 0.
std::wstring FirstFreeAddedSection(CApplication &app);

// The start last registered; a stored time that is no valid date gives -1 (past).
time_t ReadRepeatRequest(CApplication &app);
void WriteRepeatRequest(CApplication &app, time_t time);
// Deletes the five entries: no start is registered.
void ClearRepeatRequest(CApplication &app);

// Serialises the writers of the profile across the program's processes for its lifetime:
// each add, each registration decision and each write-back holds it. It may be taken again by
// the thread that holds it.
class ProfileLock {
public:
    ProfileLock();
    ~ProfileLock();
    ProfileLock(const ProfileLock &) = delete;
    ProfileLock &operator=(const ProfileLock &) = delete;

private:
    HANDLE mutex;
    bool held = false;
};
