#include "settings.h"
#include "data_files.h"
#include "file_buffer.h"
#include "key_hash.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <iterator>

DiarySettings settings;
bool settingsLoaded;

namespace {

constexpr wchar_t kSettingsFile[] = L"DailiData.Sys";
constexpr wchar_t kKeptRecordName[] = L"DailiData.Sys.bad";

// Where each field ends, in the record's order, from the end of the key field on: a shorter
// file is taken up to the last whole field it holds.
constexpr size_t kFieldEnds[] = {
    offsetof(DiarySettings, bulkEntryKind),  offsetof(DiarySettings, alarmProgram),
    offsetof(DiarySettings, intervalAlarmMessage), offsetof(DiarySettings, intervalAlarmPeriod),
    offsetof(DiarySettings, intervalAlarmActions), offsetof(DiarySettings, browserProgram),
    offsetof(DiarySettings, fontFace),       offsetof(DiarySettings, fontSize),
    offsetof(DiarySettings, calendarOptions), offsetof(DiarySettings, carryOver),
    sizeof(DiarySettings),
};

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

// The bytes of a stored file of this size that are read: its whole fields, or 0 when it is
// longer than the record or ends before the key field does.
size_t WholeFieldsIn(LONGLONG fileSize)
{
    if (fileSize > static_cast<LONGLONG>(sizeof settings))
        return 0;
    size_t whole = 0;
    for (size_t end : kFieldEnds) {
        if (fileSize >= static_cast<LONGLONG>(end))
            whole = end;
    }
    return whole;
}

// Reads the stored fields over the defaults: 0, 49 or 50; damaged is set for a size not taken.
StatusCode ReadRecord(const wchar_t *path, bool *damaged)
{
    SetDefaults();
    HANDLE file = OpenForRead(path);
    if (file == INVALID_HANDLE_VALUE)
        return kStatusOpenFailed;
    LARGE_INTEGER size{};
    DWORD read = 0;
    bool readOk = GetFileSizeEx(file, &size);
    DWORD whole = readOk ? static_cast<DWORD>(WholeFieldsIn(size.QuadPart)) : 0;
    *damaged = readOk && whole == 0;
    if (readOk && !*damaged)
        readOk = ReadFile(file, &settings, whole, &read, nullptr) && read == whole;
    CloseHandle(file);
    return readOk ? kStatusOk : kStatusReadFailed;
}

// The key field as the rest of the run holds it: the marker for no key, a clear key as its hash.
// damaged is set when the field is none of the forms.
StatusCode SettleKeyField(bool *damaged)
{
    *damaged = false;
    switch (KindOfKeyField(settings.lockKey, std::size(settings.lockKey))) {
    case KeyFieldKind::noKey:
        // Whatever an older writer left after the marker goes too.
        SecureZeroMemory(settings.lockKey, sizeof settings.lockKey);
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

// Renames the damaged file to the first kept-record name not yet taken, never over an earlier
// one. False when no name is free or the rename fails otherwise.
bool KeepAside(const wchar_t *path, SettingsReset *reset)
{
    for (int number = 1; number <= kMostKeptRecords; ++number) {
        wchar_t name[kKeptNameLength];
        wchar_t keptPath[kPathLength];
        if (number == 1)
            wcscpy_s(name, kKeptRecordName);
        else
            swprintf_s(name, L"%ls%d", kKeptRecordName, number);
        if (!JoinPath(dataFolder, name, keptPath, kPathLength))
            return false;
        if (MoveFileExW(path, keptPath, MOVEFILE_WRITE_THROUGH)) {
            wcscpy_s(reset->keptName, name);
            return true;
        }
        DWORD error = GetLastError();
        if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS)
            return false;
    }
    return false;
}

// Takes the defaults in place of a damaged record. The old file is renamed in one step and the
// defaults written; when it cannot be renamed it stays as it is and nothing is written over it
// this run.
StatusCode ResetDamagedRecord(const wchar_t *path, SettingsReset *reset)
{
    SetDefaults();
    clearKeyStored = false;
    if (!KeepAside(path, reset)) {
        reset->damage = SettingsDamage::leftInPlace;
        return kStatusOk;
    }
    reset->damage = SettingsDamage::keptAside;
    settingsLoaded = true;
    // Not a reason to stop the start: the record is written again, and a failure told, at close.
    SaveSettings();
    return kStatusOk;
}

} // namespace

StatusCode LoadSettings(SettingsReset *reset)
{
    SettingsReset ignored;
    if (!reset)
        reset = &ignored;
    *reset = SettingsReset{};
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
    // The key field is judged whole, before any field is cut to its width.
    if (status == kStatusOk && !damaged)
        status = SettleKeyField(&damaged);
    if (status != kStatusOk)
        return status;
    if (damaged)
        return ResetDamagedRecord(path, reset);
    EndTextFields();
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
