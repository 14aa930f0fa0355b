/*
 * Stores alarm records as numbered registry sections and reads them back, together with the start
 * last registered with the system. Both families of sections share one reader and one clearing
 * loop, which differ only in the function that names section n; a HANDLE of 0 marks a section as
 * free and ends the walk. Reading and clearing therefore depend on sections being used without
 * gaps from 0. Single reads and writes take no lock, so a caller whose steps belong together holds
 * a ProfileLock around them.
 */
#include "alarm_profile.h"
#include "alarm_time.h"

namespace {

constexpr wchar_t kRepeatRequestSection[] = L"RepeatRequest";
constexpr wchar_t kProfileMutexName[] = L"RADIRADA.Alarm.Profile";

// These names are the stored format, shared by reading, writing and clearing. With one of them
// changed, values already saved would read as their defaults.
constexpr wchar_t kHandle[] = L"HANDLE";
constexpr wchar_t kTimeType[] = L"TIMETYPE";
constexpr wchar_t kYear[] = L"YEAR";
constexpr wchar_t kMonth[] = L"MONTH";
constexpr wchar_t kDay[] = L"DAY";
constexpr wchar_t kHour[] = L"HOUR";
constexpr wchar_t kMinute[] = L"MINUTE";
constexpr wchar_t kAfterMinute[] = L"AFTERMINUTE";
constexpr wchar_t kAlarm[] = L"ALARM";
constexpr wchar_t kLight[] = L"LIGTH";
constexpr wchar_t kDialog[] = L"DIALOG";
constexpr wchar_t kExecute[] = L"EXECAP";
constexpr wchar_t kDialogMessage[] = L"DIALOGMESSAGE";
constexpr wchar_t kExecuteName[] = L"EXECAPNAME";

// The entries that clearing deletes outright. HANDLE is not among them because it must stay behind
// as 0, and the two texts are handled apart.
constexpr const wchar_t *kIntegerEntries[] = {kTimeType, kYear,  kMonth,  kDay,    kHour,   kMinute,
                                              kAfterMinute, kAlarm, kLight, kDialog, kExecute};

using SectionName = std::wstring (*)(int index);

int ReadHandle(CApplication &app, const std::wstring &section)
{
    return static_cast<int>(app.GetProfileInt(section.c_str(), kHandle, kFreeHandle));
}

std::vector<AlarmRecord> ReadFamily(CApplication &app, SectionName name, const wchar_t *defaultText)
{
    std::vector<AlarmRecord> records;
    // The free section that ends the family is read in full and then dropped: with sections 0 and
    // 1 in use and 2 free, two records come back.
    for (int n = 0;; ++n) {
        AlarmRecord record = ReadRecord(app, name(n).c_str(), defaultText);
        if (record.handle == kFreeHandle)
            return records;
        records.push_back(std::move(record));
    }
}

// Frees each used section; texts are deleted only where present when onlyPresentTexts is set.
void ClearFamily(CApplication &app, SectionName name, bool onlyPresentTexts)
{
    for (int n = 0;; ++n) {
        std::wstring section = name(n);
        if (ReadHandle(app, section) == kFreeHandle)
            return;
        // The section is marked free before its entries go, so it no longer counts as an alarm
        // while it is being emptied.
        app.WriteProfileInt(section.c_str(), kHandle, kFreeHandle);
        // A null value deletes the entry instead of storing an empty one.
        for (const wchar_t *entry : kIntegerEntries)
            app.WriteProfileString(section.c_str(), entry, nullptr);
        for (const wchar_t *entry : {kDialogMessage, kExecuteName}) {
            // The default text stands for a missing entry here. Added sections may lack either
            // text, since a request writes one only when its flag is 1.
            if (!onlyPresentTexts || app.GetProfileString(section.c_str(), entry, kNotSetText) !=
                                         CString(kNotSetText))
                app.WriteProfileString(section.c_str(), entry, nullptr);
        }
    }
}

uint16_t ReadWord(CApplication &app, const wchar_t *section, const wchar_t *entry)
{
    // Keeps the low 16 bits only: a stored 65537 reads as 1.
    return static_cast<uint16_t>(app.GetProfileInt(section, entry, 0));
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

// A section that does not exist still gives a record: handle 0, numbers 0 and both texts equal to
// defaultText. Callers tell it from a real alarm by the handle alone.
AlarmRecord ReadRecord(CApplication &app, const wchar_t *section, const wchar_t *defaultText)
{
    AlarmRecord record;
    record.handle = static_cast<int32_t>(app.GetProfileInt(section, kHandle, kFreeHandle));
    record.timeType = static_cast<int16_t>(app.GetProfileInt(section, kTimeType, 0));
    record.year = ReadWord(app, section, kYear);
    record.month = ReadWord(app, section, kMonth);
    record.day = ReadWord(app, section, kDay);
    record.hour = ReadWord(app, section, kHour);
    record.minute = ReadWord(app, section, kMinute);
    record.afterMinutes = ReadWord(app, section, kAfterMinute);
    record.sound = static_cast<int32_t>(app.GetProfileInt(section, kAlarm, 0));
    record.light = static_cast<int32_t>(app.GetProfileInt(section, kLight, 0));
    record.dialog = static_cast<int32_t>(app.GetProfileInt(section, kDialog, 0));
    record.execute = static_cast<int32_t>(app.GetProfileInt(section, kExecute, 0));
    record.message = app.GetProfileString(section, kDialogMessage, defaultText).Str();
    record.program = app.GetProfileString(section, kExecuteName, defaultText).Str();
    return record;
}

std::vector<AlarmRecord> ReadListSections(CApplication &app, const wchar_t *defaultText)
{
    return ReadFamily(app, ListSection, defaultText);
}

std::vector<AlarmRecord> ReadAddedSections(CApplication &app, const wchar_t *defaultText)
{
    return ReadFamily(app, AddedSection, defaultText);
}

void ClearListSections(CApplication &app)
{
    ClearFamily(app, ListSection, false);
}

void ClearAddedSections(CApplication &app)
{
    ClearFamily(app, AddedSection, true);
}

// Record i goes to section i, and sections past the last record are not touched. Saving two
// records over three would leave section 2 in use, so the old list has to be cleared first. A
// record with handle 0 would end the family when it is read back.
void SaveListSections(CApplication &app, const std::vector<AlarmRecord> &records)
{
    for (size_t i = 0; i < records.size(); ++i) {
        const AlarmRecord &r = records[i];
        std::wstring name = ListSection(static_cast<int>(i));
        const wchar_t *section = name.c_str();
        app.WriteProfileInt(section, kHandle, r.handle);
        WriteTimeEntries(app, section, r);
        app.WriteProfileInt(section, kAlarm, r.sound);
        app.WriteProfileInt(section, kLight, r.light);
        app.WriteProfileInt(section, kDialog, r.dialog);
        app.WriteProfileInt(section, kExecute, r.execute);
        app.WriteProfileString(section, kDialogMessage, r.message.c_str());
        app.WriteProfileString(section, kExecuteName, r.program.c_str());
    }
}

void WriteBackList(CApplication &app, const std::vector<AlarmRecord> &records)
{
    // Held over both steps, because between them the stored list is empty or incomplete; a
    // registration decided at that moment would miss alarms.
    ProfileLock lock;
    ClearListSections(app);
    SaveListSections(app, records);
}

void WriteTimeEntries(CApplication &app, const wchar_t *section, const AlarmRecord &record)
{
    app.WriteProfileInt(section, kTimeType, record.timeType);
    app.WriteProfileInt(section, kYear, record.year);
    app.WriteProfileInt(section, kMonth, record.month);
    app.WriteProfileInt(section, kDay, record.day);
    app.WriteProfileInt(section, kHour, record.hour);
    app.WriteProfileInt(section, kMinute, record.minute);
    app.WriteProfileInt(section, kAfterMinute, record.afterMinutes);
}

void WriteAddedActions(CApplication &app, const wchar_t *section, const AlarmRecord &record)
{
    app.WriteProfileInt(section, kExecute, record.execute);
    if (record.execute == 1)
        app.WriteProfileString(section, kExecuteName, record.program.c_str());
    app.WriteProfileInt(section, kAlarm, record.sound);
    app.WriteProfileInt(section, kLight, record.light);
    app.WriteProfileInt(section, kDialog, record.dialog);
    if (record.dialog == 1)
        app.WriteProfileString(section, kDialogMessage, record.message.c_str());
    app.WriteProfileInt(section, kHandle, record.handle);
}

// The section stays free until its HANDLE is written, so the caller must hold the profile lock
// from this search to the end of WriteAddedActions, or two requests could pick the same one. With
// ADD_0 and ADD_1 in use the result is "ADD_2".
std::wstring FirstFreeAddedSection(CApplication &app)
{
    for (int n = 0;; ++n) {
        std::wstring section = AddedSection(n);
        if (ReadHandle(app, section) == kFreeHandle)
            return section;
    }
}

time_t ReadRepeatRequest(CApplication &app)
{
    auto read = [&](const wchar_t *entry) {
        return static_cast<int>(app.GetProfileInt(kRepeatRequestSection, entry, 0));
    };
    int year = read(kYear), month = read(kMonth), day = read(kDay);
    int hour = read(kHour), minute = read(kMinute);
    // After ClearRepeatRequest every entry reads 0, which is no date, so the result is -1. That
    // equals no coming alarm time, and the next decision registers anew.
    if (!IsValidDate(year, month, day) || hour > 23 || minute > 59)
        return -1;
    return LocalTimeValue(year, month, day, hour, minute);
}

void WriteRepeatRequest(CApplication &app, time_t time)
{
    tm fields;
    // A time that cannot be split into fields leaves the stored start as it was.
    if (!LocalFields(time, &fields))
        return;
    // tm counts years from 1900 and months from 0: March 2025 arrives as 125 and 2 and is stored
    // as 2025 and 3.
    app.WriteProfileInt(kRepeatRequestSection, kYear, fields.tm_year + 1900);
    app.WriteProfileInt(kRepeatRequestSection, kMonth, fields.tm_mon + 1);
    app.WriteProfileInt(kRepeatRequestSection, kDay, fields.tm_mday);
    app.WriteProfileInt(kRepeatRequestSection, kHour, fields.tm_hour);
    app.WriteProfileInt(kRepeatRequestSection, kMinute, fields.tm_min);
}

void ClearRepeatRequest(CApplication &app)
{
    for (const wchar_t *entry : {kYear, kMonth, kDay, kHour, kMinute})
        app.WriteProfileString(kRepeatRequestSection, entry, nullptr);
}

// Creates the named mutex or opens the one another process made. It is not owned at creation;
// ownership comes from the wait alone, the same way in both cases.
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
    // Closing the handle does not give up ownership, so the release comes first. Nested locks each
    // release once, and the mutex is free only after the outermost one.
    if (held)
        ReleaseMutex(mutex);
    if (mutex)
        CloseHandle(mutex);
}
