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

} // namespace

StatusCode LoadSettings()
{
    wchar_t path[kPathLength];
    if (!SettingsPath(path))
        return kStatusOpenFailed;
    if (!FileExists(path)) {
        SetDefaults();
        settingsLoaded = true;
        return SaveSettings();
    }
    memset(&settings, 0, sizeof settings);
    HANDLE file = OpenForRead(path);
    if (file == INVALID_HANDLE_VALUE)
        return kStatusOpenFailed;
    DWORD read = 0;
    bool readOk = ReadFile(file, &settings, sizeof settings, &read, nullptr);
    CloseHandle(file);
    if (!readOk)
        return kStatusReadFailed;
    EndTextFields();
    // A key that an older version kept in clear is held, and later written, only as its hash.
    if (!SealKeyField(settings.lockKey, std::size(settings.lockKey)))
        return kStatusConversionFailed;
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
