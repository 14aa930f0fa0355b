/*
 * Converts between a registry section's raw entries and an alarm record. Reading goes through one
 * EntryReader, which looks entries up by name and remembers whether one did not fit. A section
 * that fails keeps its raw entries in the record, and listing such a record returns those instead
 * of values built from its fields, so data that cannot be interpreted is not replaced by zeros.
 * The helpers that decode bytes rely on the type check being made first.
 */
#include "entries.h"

#include <windows.h>

#include <cstring>
#include <cwchar>

namespace {

// Ignores case, as registry value names do, and returns the first match or null. The pointer
// refers into the vector, so it is valid only until that changes.
const StoredEntry *FindEntry(const std::vector<StoredEntry> &entries, const wchar_t *name)
{
    for (const StoredEntry &entry : entries) {
        if (_wcsicmp(entry.name.c_str(), name) == 0)
            return &entry;
    }
    return nullptr;
}

bool IsDword(const StoredEntry &entry)
{
    return entry.type == REG_DWORD && entry.data.size() == sizeof(uint32_t);
}

// Call only after IsDword, which proves that four bytes are there. Copying avoids reading the byte
// buffer through a misaligned pointer.
uint32_t DwordOf(const StoredEntry &entry)
{
    uint32_t value;
    std::memcpy(&value, entry.data.data(), sizeof(value));
    return value;
}

bool IsText(const StoredEntry &entry)
{
    return entry.type == REG_SZ && entry.data.size() % sizeof(wchar_t) == 0;
}

// The stored text up to its first terminator; it need not have one.
std::wstring TextOf(const StoredEntry &entry)
{
    std::wstring text(entry.data.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), entry.data.data(), text.size() * sizeof(wchar_t));
    // The search is bounded by the size, so data without a terminator ends at its last character.
    text.resize(wcsnlen(text.c_str(), text.size()));
    return text;
}

// Reads the entries into the record, noting whether every one was of its kind.
class EntryReader {
public:
    explicit EntryReader(const std::vector<StoredEntry> &entries) : entries(entries) {}

    uint32_t Dword(const wchar_t *name)
    {
        const StoredEntry *entry = FindEntry(entries, name);
        if (!entry)
            return 0;
        if (!IsDword(*entry)) {
            fits = false;
            return 0;
        }
        return DwordOf(*entry);
    }
    // Returns the low 16 bits but marks the section: 65536 gives 0 and no longer fits, so the cut
    // value is not taken for a real 0.
    uint16_t Word(const wchar_t *name)
    {
        uint32_t value = Dword(name);
        if (value > 0xFFFF)
            fits = false;
        return static_cast<uint16_t>(value);
    }
    // Only a missing entry gives defaultText; one of the wrong kind gives an empty text and marks
    // the section.
    std::wstring Text(const wchar_t *name, const wchar_t *defaultText)
    {
        const StoredEntry *entry = FindEntry(entries, name);
        if (!entry)
            return defaultText;
        if (!IsText(*entry)) {
            fits = false;
            return std::wstring();
        }
        return TextOf(*entry);
    }
    bool Fits() const { return fits; }

private:
    const std::vector<StoredEntry> &entries;
    // Once false it stays false, so use one reader for one section and ask Fits after the last
    // read.
    bool fits = true;
};

} // namespace

StoredEntry DwordEntry(const wchar_t *name, uint32_t value)
{
    StoredEntry entry{name, REG_DWORD, std::vector<uint8_t>(sizeof(value))};
    std::memcpy(entry.data.data(), &value, sizeof(value));
    return entry;
}

StoredEntry TextEntry(const wchar_t *name, const std::wstring &text)
{
    StoredEntry entry{name, REG_SZ, std::vector<uint8_t>((text.size() + 1) * sizeof(wchar_t))};
    std::memcpy(entry.data.data(), text.c_str(), entry.data.size());
    return entry;
}

// A HANDLE of another type or size counts as used, so a damaged section is not reported free.
bool SectionIsFree(const std::vector<StoredEntry> &entries)
{
    const StoredEntry *handle = FindEntry(entries, kHandleEntry);
    return !handle || (IsDword(*handle) && DwordOf(*handle) == 0);
}

AlarmRecord RecordFromEntries(const std::vector<StoredEntry> &entries, const wchar_t *defaultText)
{
    EntryReader read(entries);
    AlarmRecord record;
    record.handle = static_cast<int32_t>(read.Dword(kHandleEntry));
    record.timeType = static_cast<int16_t>(read.Word(kTimeTypeEntry));
    record.year = read.Word(kYearEntry);
    record.month = read.Word(kMonthEntry);
    record.day = read.Word(kDayEntry);
    record.hour = read.Word(kHourEntry);
    record.minute = read.Word(kMinuteEntry);
    record.afterMinutes = read.Word(kAfterMinuteEntry);
    record.sound = static_cast<int32_t>(read.Dword(kAlarmEntry));
    record.light = static_cast<int32_t>(read.Dword(kLightEntry));
    record.dialog = static_cast<int32_t>(read.Dword(kDialogEntry));
    record.execute = static_cast<int32_t>(read.Dword(kExecuteEntry));
    record.message = read.Text(kDialogMessageEntry, defaultText);
    record.program = read.Text(kExecuteNameEntry, defaultText);
    if (!read.Fits() || !HasValidTime(record)) {
        // Copies follow the order of kSectionEntries, not the stored one; missing entries are
        // skipped and names outside that list are dropped.
        auto keep = [&](const wchar_t *name) {
            if (const StoredEntry *entry = FindEntry(entries, name))
                record.unreadable.push_back(*entry);
        };
        for (const wchar_t *name : kSectionEntries)
            keep(name);
    }
    return record;
}

std::vector<StoredEntry> ListEntries(const AlarmRecord &r)
{
    if (!r.Readable())
        return r.unreadable;
    // The cast of timeType lets a negative value read back: -1 is written as 65535, which Word
    // accepts, while plain widening would give 0xFFFFFFFF and make the record unreadable.
    return {DwordEntry(kHandleEntry, r.handle), DwordEntry(kTimeTypeEntry, static_cast<uint16_t>(r.timeType)),
            DwordEntry(kYearEntry, r.year),          DwordEntry(kMonthEntry, r.month),
            DwordEntry(kDayEntry, r.day),            DwordEntry(kHourEntry, r.hour),
            DwordEntry(kMinuteEntry, r.minute),      DwordEntry(kAfterMinuteEntry, r.afterMinutes),
            DwordEntry(kAlarmEntry, r.sound),        DwordEntry(kLightEntry, r.light),
            DwordEntry(kDialogEntry, r.dialog),      DwordEntry(kExecuteEntry, r.execute),
            TextEntry(kDialogMessageEntry, r.message), TextEntry(kExecuteNameEntry, r.program)};
}

// A REG_DWORD YEAR of three bytes, for example, fails both checks and shows as YEAR=(3 bytes of
// type 4).
std::wstring EntriesText(const std::vector<StoredEntry> &entries)
{
    std::wstring text;
    for (const StoredEntry &entry : entries) {
        if (!text.empty())
            text += L' ';
        text += entry.name + L'=';
        if (IsDword(entry)) {
            // Shown signed, so 0xFFFFFFFF appears as -1.
            text += std::to_wstring(static_cast<int32_t>(DwordOf(entry)));
        } else if (IsText(entry)) {
            text += L'"' + TextOf(entry) + L'"';
        } else {
            text += L"(" + std::to_wstring(entry.data.size()) + L" bytes of type " +
                    std::to_wstring(entry.type) + L")";
        }
    }
    return text;
}
