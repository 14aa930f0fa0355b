#pragma once
#include "record.h"

#include <string>
#include <vector>

// A record section's entries and the record they make. Integers are REG_DWORD, texts REG_SZ; a
// section is free when HANDLE is missing or 0, and every other section is used, whether or not
// its entries make an alarm.

inline constexpr wchar_t kHandleEntry[] = L"HANDLE";
inline constexpr wchar_t kTimeTypeEntry[] = L"TIMETYPE";
inline constexpr wchar_t kYearEntry[] = L"YEAR";
inline constexpr wchar_t kMonthEntry[] = L"MONTH";
inline constexpr wchar_t kDayEntry[] = L"DAY";
inline constexpr wchar_t kHourEntry[] = L"HOUR";
inline constexpr wchar_t kMinuteEntry[] = L"MINUTE";
inline constexpr wchar_t kAfterMinuteEntry[] = L"AFTERMINUTE";
inline constexpr wchar_t kAlarmEntry[] = L"ALARM";
inline constexpr wchar_t kLightEntry[] = L"LIGTH";
inline constexpr wchar_t kDialogEntry[] = L"DIALOG";
inline constexpr wchar_t kExecuteEntry[] = L"EXECAP";
inline constexpr wchar_t kDialogMessageEntry[] = L"DIALOGMESSAGE";
inline constexpr wchar_t kExecuteNameEntry[] = L"EXECAPNAME";
// Every entry of a record section, in the order a list section is written.
inline constexpr const wchar_t *kSectionEntries[] = {
    kHandleEntry, kTimeTypeEntry, kYearEntry,  kMonthEntry, kDayEntry,
    kHourEntry,   kMinuteEntry,   kAfterMinuteEntry, kAlarmEntry, kLightEntry,
    kDialogEntry, kExecuteEntry,  kDialogMessageEntry, kExecuteNameEntry};

StoredEntry DwordEntry(const wchar_t *name, uint32_t value);
StoredEntry TextEntry(const wchar_t *name, const std::wstring &text);

bool SectionIsFree(const std::vector<StoredEntry> &entries);

// The record of a used section. A missing entry reads as 0, a missing text as defaultText; an
// entry of another type, a 16-bit value out of range or a time that does not exist makes the
// record unreadable, keeping the entries as they are.
AlarmRecord RecordFromEntries(const std::vector<StoredEntry> &entries, const wchar_t *defaultText);

// What a list section holds for the record: all fourteen entries, or the stored ones of a record
// that does not read.
std::vector<StoredEntry> ListEntries(const AlarmRecord &record);

// The entries as "NAME=value" texts separated by blanks, texts in quotation marks, for a record
// that does not read.
std::wstring EntriesText(const std::vector<StoredEntry> &entries);
