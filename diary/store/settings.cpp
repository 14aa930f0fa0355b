#include "settings.h"
#include "data_files.h"
#include "file_buffer.h"
#include "key_hash.h"

#include <cstring>
#include <cwchar>
#include <iterator>

DiarySettings settings;
bool settingsLoaded;

namespace {

constexpr wchar_t kSettingsFile[] = L"DailiData.Sys";
constexpr wchar_t kDamagedSettingsFile[] = L"DailiData.Sys.bad";

// The stored file holds the key in clear until the record is written again.
bool clearKeyStored;

bool SettingsPath(wchar_t *path)
{
    return JoinPath(dataFolder, kSettingsFile, path, kPathLength);
}

// A stored field that fills its whole width has no terminator of its own.
template <size_t N>
void EndWithinWidth(wchar_t (&field)[N])
{
    field[N - 1] = L'\0';
}

void EndTextFields()
{
    EndWithinWidth(settings.lockKey);
    EndWithinWidth(settings.alarmProgram);
    EndWithinWidth(settings.intervalAlarmMessage);
    EndWithinWidth(settings.browserProgram);
    EndWithinWidth(settings.fontFace);
}

void SetDefaults()
{
    memset(&settings, 0, sizeof settings);
    wcscpy_s(settings.lockKey, kNoKeyMarker);
    settings.bulkEntryKind = 1;
    JoinPath(dataFolder, L"Alarm.exe", settings.alarmProgram, std::size(settings.alarmProgram));
    wcscpy_s(settings.intervalAlarmMessage, L"時間がたちましたよ～");
    settings.intervalAlarmPeriod = 15;
    settings.intervalAlarmActions = 0x100;
    wcscpy_s(settings.browserProgram, L"webview.exe");
    wcscpy_s(settings.fontFace, L"ＭＳ ゴシック");
    settings.fontSize = 12;
    settings.calendarOptions = 0;
    settings.carryOver = 0;
}

// Reads a record of exactly the record's size: 0, 49 or 50; damaged is set for any other size.
StatusCode ReadRecord(const wchar_t *path, bool *damaged)
{
    memset(&settings, 0, sizeof settings);
    HANDLE file = OpenForRead(path);
    if (file == INVALID_HANDLE_VALUE)
        return kStatusOpenFailed;
    LARGE_INTEGER size{};
    DWORD read = 0;
    bool readOk = GetFileSizeEx(file, &size);
    *damaged = readOk && size.QuadPart != sizeof settings;
    if (readOk && !*damaged)
        readOk = ReadFile(file, &settings, sizeof settings, &read, nullptr) && read == sizeof settings;
    CloseHandle(file);
    return readOk ? kStatusOk : kStatusReadFailed;
}

// The key field as the rest of the run holds it: the marker for no key, a clear key as its hash.
// damaged is set when the field is none of the forms.
StatusCode SettleKeyField(bool *damaged)
{
    *damaged = false;
    switch (KindOfKeyField(settings.lockKey)) {
    case KeyFieldKind::noKey:
        wcscpy_s(settings.lockKey, kNoKeyMarker);
        return kStatusOk;
    case KeyFieldKind::hash:
        return kStatusOk;
    case KeyFieldKind::clearKey:
        if (!SealKeyField(settings.lockKey, std::size(settings.lockKey)))
            return kStatusConversionFailed;
        clearKeyStored = true;
        return kStatusOk;
    case KeyFieldKind::damaged:
        break;
    }
    *damaged = true;
    return kStatusOk;
}

// Takes the defaults in place of a damaged record. The old file is moved aside in one step
// (replacing an older one moved there) and the defaults written; when it cannot be moved it
// stays as it is and nothing is written over it this run.
StatusCode ResetDamagedRecord(const wchar_t *path, SettingsDamage *damage)
{
    SetDefaults();
    clearKeyStored = false;
    wchar_t damagedPath[kPathLength];
    if (!JoinPath(dataFolder, kDamagedSettingsFile, damagedPath, kPathLength) ||
        !MoveFileExW(path, damagedPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        *damage = SettingsDamage::leftInPlace;
        return kStatusOk;
    }
    *damage = SettingsDamage::keptAside;
    settingsLoaded = true;
    // Not a reason to stop the start: the record is written again, and a failure told, at close.
    SaveSettings();
    return kStatusOk;
}

} // namespace

StatusCode LoadSettings(SettingsDamage *damage)
{
    SettingsDamage ignored;
    if (!damage)
        damage = &ignored;
    *damage = SettingsDamage::none;
    clearKeyStored = false;
    wchar_t path[kPathLength];
    if (!SettingsPath(path))
        return kStatusOpenFailed;
    if (!FileExists(path)) {
        SetDefaults();
        settingsLoaded = true;
        return SaveSettings();
    }
    bool damaged = false;
    StatusCode status = ReadRecord(path, &damaged);
    if (status == kStatusOk && !damaged) {
        EndTextFields();
        status = SettleKeyField(&damaged);
    }
    if (status != kStatusOk)
        return status;
    if (damaged)
        return ResetDamagedRecord(path, damage);
    settingsLoaded = true;
    return kStatusOk;
}

StatusCode SaveSettings()
{
    if (!settingsLoaded)
        return kStatusOk;
    wchar_t path[kPathLength];
    if (!SettingsPath(path))
        return kStatusWriteFailed;
    return ReplaceFileContent(path, &settings, sizeof settings);
}

StatusCode SaveSealedKey()
{
    if (!clearKeyStored)
        return kStatusOk;
    StatusCode status = SaveSettings();
    if (status == kStatusOk)
        clearKeyStored = false;
    return status;
}
