/*
 * Keeps the alarm profile in the registry: numbered families of alarm sections, and single
 * sections that hold one minute each. Families are read and freed through the section functions
 * under a ProfileRoot, while minutes and a request's entries go through the application's profile
 * calls. Reading a family stops at its first free section, so the writers here must leave no gap
 * before a record and a free section after the last one. Sequences that read and then write need a
 * ProfileLock around them, because the functions do not take it themselves.
 */
#include "registry_profile.h"
#include "entries.h"
#include "local_times.h"
#include "sections.h"

namespace {

constexpr wchar_t kRepeatRequestSection[] = L"RepeatRequest";
constexpr wchar_t kNextStartSection[] = L"NextStart";
constexpr wchar_t kLastFiringSection[] = L"LastFiring";
constexpr wchar_t kProfileMutexName[] = L"RADIRADA.Alarm.Profile";
// A family is read in batches that double, so a long one takes few rounds and a short one
// reads little past its end.
constexpr size_t kFirstBatch = 16;

constexpr const wchar_t *kMinuteEntries[] = {L"YEAR", L"MONTH", L"DAY", L"HOUR", L"MINUTE"};

using SectionName = std::wstring (*)(int index);

std::vector<const wchar_t *> SectionEntryNames()
{
    return {std::begin(kSectionEntries), std::end(kSectionEntries)};
}

// An empty result means either that there is no profile or that the family's first section is
// free. Records that do not read are kept in the result, so a record's position is also its
// section number.
std::vector<AlarmRecord> ReadFamily(CApplication &app, SectionName name, const wchar_t *defaultText)
{
    std::vector<AlarmRecord> records;
    ProfileRoot root(app.GetAppRegistryKey());
    if (!root.Get())
        return records;
    // One more than the number of sections, so that the range still reaches past a family that
    // fills the whole profile.
    size_t limit = SectionCount(root.Get()) + 1;
    // The start moves by the old batch size before the size doubles: the batches cover 0-15,
    // 16-47, 48-111 and so on.
    for (size_t begin = 0, batch = kFirstBatch; begin < limit; begin += batch, batch *= 2) {
        std::vector<std::wstring> names;
        for (size_t n = begin; n < begin + batch && n < limit; ++n)
            names.push_back(name(static_cast<int>(n)));
        for (const std::vector<StoredEntry> &entries : ReadSections(root.Get(), names)) {
            if (SectionIsFree(entries))
                return records;
            records.push_back(RecordFromEntries(entries, defaultText));
        }
    }
    return records;
}

// Writes HANDLE as 0 and deletes the other known entries, so no old text or time stays behind in a
// freed section.
void FreeSection(HKEY root, const std::wstring &section)
{
    WriteSectionEntries(root, section, {DwordEntry(kHandleEntry, 0)}, SectionEntryNames());
}

std::optional<time_t> ReadMinute(CApplication &app, const wchar_t *section)
{
    int fields[std::size(kMinuteEntries)];
    for (size_t i = 0; i < std::size(kMinuteEntries); ++i)
        fields[i] = static_cast<int>(app.GetProfileInt(section, kMinuteEntries[i], 0));
    auto [year, month, day, hour, minute] = fields;
    // A missing entry was read as 0, and year 0 lies outside the alarm years, so an absent section
    // ends here as none.
    if (!IsAlarmYear(year) || !IsValidDate(year, month, day) || hour > 23 || minute > 59)
        return std::nullopt;
    time_t time = LocalTimeValue(year, month, day, hour, minute);
    return time == -1 ? std::nullopt : std::optional<time_t>(time);
}

// A minute section that says a start or none (YEAR 0); false when it says neither.
bool ReadStart(CApplication &app, const wchar_t *section, std::optional<time_t> *start)
{
    // YEAR alone tells the cases apart: missing gives false and leaves *start untouched, 0 gives
    // true with no start, and a valid date gives true with its time. A nonzero year with an
    // invalid date gives false.
    UINT year = app.GetProfileInt(section, kMinuteEntries[0], -1);
    if (year == static_cast<UINT>(-1))
        return false;
    *start = ReadMinute(app, section);
    return year == 0 || *start;
}

void WriteMinute(CApplication &app, const wchar_t *section, std::optional<time_t> time)
{
    tm fields{};
    // A time that has no local fields leaves the section as it was. No time at all goes on and
    // writes five zeros, which ReadStart takes as a decided "none".
    if (time && !LocalFields(*time, &fields))
        return;
    int values[] = {time ? fields.tm_year + 1900 : 0, time ? fields.tm_mon + 1 : 0,
                    time ? fields.tm_mday : 0, time ? fields.tm_hour : 0, time ? fields.tm_min : 0};
    for (size_t i = 0; i < std::size(kMinuteEntries); ++i)
        app.WriteProfileInt(section, kMinuteEntries[i], values[i]);
}

} // namespace

std::wstring ListSection(int index)
{
    return std::to_wstring(index);
}

std::wstring AddedSection(int index)
{
    return L"ADD_" + std::to_wstring(index);
}

AlarmRecord ReadRecord(CApplication &app, const wchar_t *section, const wchar_t *defaultText)
{
    ProfileRoot root(app.GetAppRegistryKey());
    std::vector<StoredEntry> entries = root.Get() ? ReadSection(root.Get(), section)
                                                  : std::vector<StoredEntry>();
    if (SectionIsFree(entries))
        return AlarmRecord{};
    return RecordFromEntries(entries, defaultText);
}

std::vector<AlarmRecord> ReadListSections(CApplication &app, const wchar_t *defaultText)
{
    return ReadFamily(app, ListSection, defaultText);
}

std::vector<AlarmRecord> ReadAddedSections(CApplication &app, const wchar_t *defaultText)
{
    return ReadFamily(app, AddedSection, defaultText);
}

void SaveListSections(CApplication &app, const std::vector<AlarmRecord> &records,
                      const std::vector<AlarmRecord> &stored)
{
    ProfileRoot root(app.GetAppRegistryKey());
    if (!root.Get())
        return;
    for (size_t i = 0; i < records.size(); ++i) {
        // With 3 stored records and 2 new ones, sections 0 and 1 are written only if they differ,
        // and section 2 is freed below. The comparison is by position, so removing the first
        // record rewrites those that move up.
        if (i >= stored.size() || records[i] != stored[i])
            WriteSectionEntries(root.Get(), ListSection(static_cast<int>(i)),
                                ListEntries(records[i]), SectionEntryNames());
    }
    for (size_t i = records.size(); i < stored.size(); ++i)
        FreeSection(root.Get(), ListSection(static_cast<int>(i)));
    // A longer list must still end after its last record, not run on into a section that an
    // earlier gap left behind.
    std::wstring after = ListSection(static_cast<int>(records.size()));
    if (records.size() > stored.size() && !SectionIsFree(ReadSection(root.Get(), after)))
        FreeSection(root.Get(), after);
}

void ClearAddedSections(CApplication &app, size_t count)
{
    ProfileRoot root(app.GetAppRegistryKey());
    for (size_t i = 0; root.Get() && i < count; ++i)
        FreeSection(root.Get(), AddedSection(static_cast<int>(i)));
}

// HANDLE is not written here, so a free section stays free until WriteAddedActions completes it.
void WriteTimeEntries(CApplication &app, const wchar_t *section, const AlarmRecord &record)
{
    app.WriteProfileInt(section, kTimeTypeEntry, record.timeType);
    app.WriteProfileInt(section, kYearEntry, record.year);
    app.WriteProfileInt(section, kMonthEntry, record.month);
    app.WriteProfileInt(section, kDayEntry, record.day);
    app.WriteProfileInt(section, kHourEntry, record.hour);
    app.WriteProfileInt(section, kMinuteEntry, record.minute);
    app.WriteProfileInt(section, kAfterMinuteEntry, record.afterMinutes);
}

void WriteAddedActions(CApplication &app, const wchar_t *section, const AlarmRecord &record)
{
    app.WriteProfileInt(section, kExecuteEntry, record.execute);
    // The text is written only for an action that is on; otherwise a text already in the section
    // is left alone.
    if (record.execute == 1)
        app.WriteProfileString(section, kExecuteNameEntry, record.program.c_str());
    app.WriteProfileInt(section, kAlarmEntry, record.sound);
    app.WriteProfileInt(section, kLightEntry, record.light);
    app.WriteProfileInt(section, kDialogEntry, record.dialog);
    if (record.dialog == 1)
        app.WriteProfileString(section, kDialogMessageEntry, record.message.c_str());
    // Must stay the last write: from here on readers take the section as an alarm, and its other
    // entries have to be in place.
    app.WriteProfileInt(section, kHandleEntry, record.handle);
}

// With ADD_0 and ADD_1 in use the result is ADD_2. The name is not reserved: the section still
// reads as free until its HANDLE is written, so two adds without a common ProfileLock could choose
// the same one. Without a profile the result is ADD_0.
std::wstring FirstFreeAddedSection(CApplication &app)
{
    ProfileRoot root(app.GetAppRegistryKey());
    for (int n = 0;; ++n) {
        std::wstring section = AddedSection(n);
        if (!root.Get() || SectionIsFree(ReadSection(root.Get(), section)))
            return section;
    }
}

// No registered start and an unknown one both come back as none; ReadRegistration tells them
// apart.
std::optional<time_t> ReadRepeatRequest(CApplication &app)
{
    return ReadMinute(app, kRepeatRequestSection);
}

bool ReadRegistration(CApplication &app, std::optional<time_t> *registered)
{
    return ReadStart(app, kRepeatRequestSection, registered);
}

void WriteRepeatRequest(CApplication &app, std::optional<time_t> registered)
{
    WriteMinute(app, kRepeatRequestSection, registered);
}

void ClearRepeatRequest(CApplication &app)
{
    // The entries are to go rather than be set to 0, because a YEAR of 0 would say that no start
    // is registered.
    for (const wchar_t *entry : kMinuteEntries)
        app.WriteProfileString(kRepeatRequestSection, entry, nullptr);
}

std::optional<time_t> ReadLastFiring(CApplication &app)
{
    return ReadMinute(app, kLastFiringSection);
}

void WriteLastFiring(CApplication &app, time_t time)
{
    WriteMinute(app, kLastFiringSection, time);
}

bool ReadNextStart(CApplication &app, std::optional<time_t> *next)
{
    return ReadStart(app, kNextStartSection, next);
}

void WriteNextStart(CApplication &app, std::optional<time_t> next)
{
    WriteMinute(app, kNextStartSection, next);
}

// The mutex is created without being owned, so ownership comes only from the wait below, whether
// this process made the mutex or opened an existing one.
ProfileLock::ProfileLock() : mutex(CreateMutexW(nullptr, FALSE, kProfileMutexName))
{
    // Without the mutex the profile is still written, as it was before writers were serialised.
    // An abandoned lock was left by a process that ended; the profile is ours now.
    if (mutex) {
        DWORD wait = WaitForSingleObject(mutex, INFINITE);
        held = wait == WAIT_OBJECT_0 || wait == WAIT_ABANDONED;
    }
}

ProfileLock::~ProfileLock()
{
    // Released only after a successful wait. A thread that took the lock twice has to release it
    // twice, which each object does for its own wait.
    if (held)
        ReleaseMutex(mutex);
    if (mutex)
        CloseHandle(mutex);
}
