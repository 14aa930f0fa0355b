#pragma once
#include <cstddef>
#include <cstdint>
#include "status_codes.h"

// The diary's settings record, stored byte for byte as the file "DailiData.Sys" in the data
// folder: little-endian, no header, 3156 bytes. Text fields are UTF-16, NUL-terminated and
// padded with zeros; loading ends every text field within its width.
struct DiarySettings {
    uint8_t reserved[12];             // kept as read
    wchar_t lockKey[520];             // the key's hash (key_hash.h), or kNoKeyMarker
    int32_t bulkEntryKind;            // 1, 2 or 3
    wchar_t alarmProgram[260];
    wchar_t intervalAlarmMessage[260];
    int32_t intervalAlarmPeriod;
    int32_t intervalAlarmActions;     // 0x1 sound, 0x10 light, 0x100 message
    wchar_t browserProgram[260];
    wchar_t fontFace[260];
    int32_t fontSize;                 // 9, 12 or 18
    int32_t calendarOptions;          // bit 0: the calendar's opening animation
    int32_t carryOver;                // 1 = weekly memo carry-over on
};

static_assert(sizeof(wchar_t) == 2);
static_assert(offsetof(DiarySettings, lockKey) == 12);
static_assert(offsetof(DiarySettings, bulkEntryKind) == 1052);
static_assert(offsetof(DiarySettings, alarmProgram) == 1056);
static_assert(offsetof(DiarySettings, intervalAlarmMessage) == 1576);
static_assert(offsetof(DiarySettings, intervalAlarmPeriod) == 2096);
static_assert(offsetof(DiarySettings, intervalAlarmActions) == 2100);
static_assert(offsetof(DiarySettings, browserProgram) == 2104);
static_assert(offsetof(DiarySettings, fontFace) == 2624);
static_assert(offsetof(DiarySettings, fontSize) == 3144);
static_assert(offsetof(DiarySettings, calendarOptions) == 3148);
static_assert(offsetof(DiarySettings, carryOver) == 3152);
static_assert(sizeof(DiarySettings) == 3156);

// The key field's value while no key is set.
inline constexpr wchar_t kNoKeyMarker[] = L"NOKEYED";

extern DiarySettings settings;

// True once this run has read the record or created it with its defaults. Until then
// SaveSettings writes nothing, so a start-up that stopped early never replaces the stored
// record with an empty one.
extern bool settingsLoaded;

// What LoadSettings made of a stored record that is not the diary's: longer than the record,
// shorter than its fields up to and including the key field, or with a key field in none of the
// forms the diary writes or once wrote.
enum class SettingsDamage {
    none,
    keptAside,   // the defaults were taken and written; the old file was renamed to keptName
    leftInPlace, // the defaults were taken, but the old file could not be renamed: it stays, and
                 // this run never writes the record
};

// Damaged records are kept as DailiData.Sys.bad, then DailiData.Sys.bad2 ... up to this number;
// a name already taken is never reused.
constexpr int kMostKeptRecords = 99;

constexpr int kKeptNameLength = 32;

struct SettingsReset {
    SettingsDamage damage = SettingsDamage::none;
    wchar_t keptName[kKeptNameLength] = L"";  // in the data folder
};

// Reads the record from the data folder; when there is no file, takes the defaults and writes
// them. A file shorter than the record but holding whole fields up to the key field keeps those
// fields and the key; the fields it lacks take their defaults. A damaged record never keeps anyone
// out: the defaults (no key) are taken instead, and reset, when given, says what became of the
// old file. An empty key field is no key; a key an older version kept in clear is held only as its
// hash from here on.
StatusCode LoadSettings(SettingsReset *reset = nullptr);

// Writes the whole record; does nothing (0) while settingsLoaded is false.
StatusCode SaveSettings();

// Writes the record at once when its file still holds the key in clear, so that the clear key
// does not wait for the next orderly close. Called when that key was given. 0 when nothing
// needed writing.
StatusCode SaveSealedKey();
