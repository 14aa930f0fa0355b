#pragma once
#include <windows.h>
#include <string>
#include <string_view>

// Where and for how long the old contents that passes replaced or deleted are kept: the folder
// "Trunvo-backup" beside the PC's day files holds one folder per pass, named after the PC's local
// time at the pass's start as yyyymmdd-hhmmss (with -2, -3 ... when that name was taken), and in
// it the folders "device" and "pc" with the files of that side.
inline constexpr wchar_t kBackupFolderName[] = L"Trunvo-backup";
inline constexpr wchar_t kDeviceBackupName[] = L"device";
inline constexpr wchar_t kPcBackupName[] = L"pc";
inline constexpr int kDefaultBackupDays = 30;

std::wstring BackupFolder(const std::wstring &pcFolder);

// The pass folder's name; attempt 1 is the bare time, later attempts add "-attempt".
std::wstring PassFolderName(const SYSTEMTIME &passTime, int attempt);
// The pass time a folder's name stands for; false for any other name.
bool PassFolderTime(std::wstring_view name, SYSTEMTIME *passTime);

// The days old contents are kept, from the state file's text: its digits, or the default when
// it is empty or not a number. 0 keeps everything.
int BackupDays(const std::wstring &text);
// Whether a pass folder made at that time is older than the days kept: by its name's local
// time against the local time now, or by its own file time against the file time now.
bool BackupExpired(const SYSTEMTIME &passTime, const SYSTEMTIME &now, int days);
bool BackupExpired(const FILETIME &made, const FILETIME &now, int days);
