#pragma once
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

// Time types of an alarm (entry TIMETYPE).
enum TimeType : int16_t {
    TT_DATE = 1,  // once, at the stored date and time
    TT_TODAY = 2, // once, at the stored date (the day of the request) and time
    TT_AFTER = 3, // once, AFTERMINUTE minutes after the stored date and time
    TT_DAILY = 4,
    TT_MON = 5,
    TT_TUE = 6,
    TT_WED = 7,
    TT_THU = 8,
    TT_FRI = 9,
    TT_SAT = 10,
    TT_SUN = 11,
};

// Values of HANDLE: 0 marks a free section and the end of its family.
inline constexpr int32_t kFreeHandle = 0;
inline constexpr int32_t kListHandle = 1;
inline constexpr int32_t kRequestHandle = 2;

// One value of a section as the registry holds it: its name, registry type and bytes.
struct StoredEntry {
    std::wstring name;
    uint32_t type = 0;
    std::vector<uint8_t> data;

    bool operator==(const StoredEntry &) const = default;
};

// When an alarm goes off, as its time entries (TIMETYPE to AFTERMINUTE) hold it.
struct AlarmTime {
    int16_t timeType = 0;
    uint16_t year = 0;
    uint16_t month = 0;
    uint16_t day = 0;
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t afterMinutes = 0;

    bool operator==(const AlarmTime &) const = default;
};

// What an alarm does when it goes off: flags (1 on) and the texts they use.
struct AlarmActions {
    int32_t sound = 0;
    int32_t light = 0;
    int32_t dialog = 0;
    int32_t execute = 0;
    std::wstring message;
    std::wstring program;

    bool AnyFlag() const { return sound || light || dialog || execute; }
    // At least one action, and the text of every action that is on and needs one.
    bool Complete() const;
    bool operator==(const AlarmActions &) const = default;
};

// The same flags, with only the texts of the flags that are on.
AlarmActions WithTextsInUse(const AlarmActions &actions);
// Only the flags that are on, as 1, with their texts.
AlarmActions ActionsOn(const AlarmActions &actions);

// One alarm in memory: its section's handle, its time and its actions. Every list holds its
// own copies.
struct AlarmRecord : AlarmTime, AlarmActions {
    int32_t handle = kFreeHandle;
    // The section's entries as stored when they do not make an alarm (a value of the wrong
    // type, a date or time that does not exist): such a record is listed with them and kept
    // as it is, and never goes off. Empty for a record that reads.
    std::vector<StoredEntry> unreadable;

    bool Readable() const { return unreadable.empty(); }
    bool operator==(const AlarmRecord &) const = default;
};

// The record of an alarm to be stored with the handle.
AlarmRecord MakeRecord(int32_t handle, const AlarmTime &time, const AlarmActions &actions);

// A time of the type at the local date and minute of the fields.
AlarmTime TimeOfFields(int16_t timeType, const tm &fields);

bool IsOneShot(int timeType);
bool IsWeekly(int timeType);
// Index into the weekday lists of a weekly type: 0 Monday ... 6 Sunday.
int WeeklyIndex(int timeType);

// The moment a one-shot alarm is due; -1 for repeating types and dates that cannot be converted.
time_t RecordTime(const AlarmRecord &record);

// Whether the time fields the record's type uses name a time that exists: a date of the alarm
// years with its hour and minute for one-shot types, an hour and minute for repeating ones.
// Types without a time have nothing to check.
bool HasValidTime(const AlarmRecord &record);

// A program text split into the program's path and its arguments (without their quotation marks).
struct ProgramCommand {
    std::wstring path;
    std::wstring arguments;
};
ProgramCommand SplitProgramText(std::wstring_view text);

// The text with white space removed at its end.
std::wstring_view TrimTrailingSpace(std::wstring_view text);
