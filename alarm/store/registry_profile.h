#pragma once
#include "framework_app.h"
#include "record.h"

#include <ctime>
#include <optional>
#include <string>
#include <vector>

// The alarm profile under HKEY_CURRENT_USER\software\RADIRADA\Alarm: list sections "0", "1", ...
// written by the list, added sections "ADD_0", "ADD_1", ... written by requests, and three
// sections of one minute each (YEAR, MONTH, DAY, HOUR, MINUTE):
//   "RepeatRequest"  the start the system has taken, as registered last (YEAR 0: none is
//                    registered; no entries: not known, as after a refused registration);
//   "NextStart"      the start the stored alarms want, as decided last (YEAR 0: none);
//   "LastFiring"     the minute of the last firing: every alarm up to it has gone off.
// A family ends at the first section whose HANDLE is 0 or missing.

// The profile's keys: the company's, then the application's name, which is also the caption of
// the program's message boxes.
inline constexpr wchar_t kRegistryKey[] = L"RADIRADA";
inline constexpr wchar_t kAlarmAppName[] = L"Alarm";
// Default texts: for firing and the list sections, and for the list's reading of added sections.
inline constexpr wchar_t kNotSetText[] = L"NOT SET";
inline constexpr wchar_t kEmptyText[] = L"";

std::wstring ListSection(int index);
std::wstring AddedSection(int index);

AlarmRecord ReadRecord(CApplication &app, const wchar_t *section, const wchar_t *defaultText);
// Every record of a family, in section order; records that do not read are among them.
std::vector<AlarmRecord> ReadListSections(CApplication &app, const wchar_t *defaultText);
std::vector<AlarmRecord> ReadAddedSections(CApplication &app, const wchar_t *defaultText);

// Writes the records as the list sections, which hold `stored` now: only the sections that
// change are written, those after the records are freed (keeping HANDLE = 0).
void SaveListSections(CApplication &app, const std::vector<AlarmRecord> &records,
                      const std::vector<AlarmRecord> &stored);
// Frees the first count added sections.
void ClearAddedSections(CApplication &app, size_t count);

// The time entries of a record, TIMETYPE to AFTERMINUTE.
void WriteTimeEntries(CApplication &app, const wchar_t *section, const AlarmRecord &record);
// A request's alarm goes into an added section in two steps: its time entries first, then its
// action entries and last HANDLE = 2, so that the section is used only once it is complete.
void WriteAddedActions(CApplication &app, const wchar_t *section, const AlarmRecord &record);

// The first added section that is free.
std::wstring FirstFreeAddedSection(CApplication &app);

// A stored minute that is no valid date reads as none.
std::optional<time_t> ReadRepeatRequest(CApplication &app);
// False when what the system holds is not known; otherwise *registered is the start it holds.
bool ReadRegistration(CApplication &app, std::optional<time_t> *registered);
// The start the system holds now, none after a cancellation.
void WriteRepeatRequest(CApplication &app, std::optional<time_t> registered);
// What the system holds is not known any more.
void ClearRepeatRequest(CApplication &app);
std::optional<time_t> ReadLastFiring(CApplication &app);
void WriteLastFiring(CApplication &app, time_t time);
// False when no start has been decided since the profile was made (or it cannot be read);
// otherwise *next is the start wanted, none when no alarm wants one.
bool ReadNextStart(CApplication &app, std::optional<time_t> *next);
void WriteNextStart(CApplication &app, std::optional<time_t> next);

// Serialises the writers of the profile across the program's processes for its lifetime:
// each add, each registration decision and each write-back holds it, and nothing else, so that
// no run waits longer than another's reads and writes. It may be taken again by the thread that
// holds it.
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
