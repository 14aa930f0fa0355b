/*
 * Builds the names of backup folders, reads a pass time back out of such a name, and decides when
 * a backup has outlived the days kept. PassFolderName and PassFolderTime must agree on the format:
 * a folder whose name cannot be read back is never removed as expired.
 */
#include "backup_names.h"

#include <cwchar>

namespace {

constexpr size_t kStampLength = 15; // yyyymmdd-hhmmss
constexpr int kMostBackupDays = 100000;
constexpr ULONGLONG kTicksPerDay = 86400ULL * 10000000ULL;

bool Digits(std::wstring_view text)
{
    if (text.empty())
        return false;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9')
            return false;
    }
    return true;
}

// Expects digits only and at most four of them, as 9999 fits a WORD and longer numbers may not.
WORD Number(std::wstring_view digits)
{
    WORD value = 0;
    for (wchar_t c : digits)
        value = static_cast<WORD>(value * 10 + (c - L'0'));
    return value;
}

ULONGLONG Ticks(const FILETIME &time)
{
    return (ULONGLONG(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

} // namespace

std::wstring BackupFolder(const std::wstring &pcFolder)
{
    return pcFolder + L"\\" + kBackupFolderName;
}

std::wstring PassFolderName(const SYSTEMTIME &passTime, int attempt)
{
    wchar_t name[32];
    swprintf(name, std::size(name), L"%04u%02u%02u-%02u%02u%02u", passTime.wYear, passTime.wMonth,
             passTime.wDay, passTime.wHour, passTime.wMinute, passTime.wSecond);
    if (attempt <= 1)
        return name;
    return std::wstring(name) + L"-" + std::to_wstring(attempt);
}

bool PassFolderTime(std::wstring_view name, SYSTEMTIME *passTime)
{
    if (name.size() < kStampLength || !Digits(name.substr(0, 8)) || name[8] != L'-' ||
        !Digits(name.substr(9, 6)))
        return false;
    // "20090314-210000-2" passes, while "20090314-210000-" does not, because Digits refuses an
    // empty text.
    if (name.size() > kStampLength &&
        (name[kStampLength] != L'-' || !Digits(name.substr(kStampLength + 1))))
        return false;
    SYSTEMTIME time{};
    time.wYear = Number(name.substr(0, 4));
    time.wMonth = Number(name.substr(4, 2));
    time.wDay = Number(name.substr(6, 2));
    time.wHour = Number(name.substr(9, 2));
    time.wMinute = Number(name.substr(11, 2));
    time.wSecond = Number(name.substr(13, 2));
    // The conversion serves only as a check: it refuses dates such as 30 February, and passTime
    // then stays as it was.
    FILETIME check;
    if (!SystemTimeToFileTime(&time, &check))
        return false;
    *passTime = time;
    return true;
}

int BackupDays(const std::wstring &text)
{
    if (!Digits(text))
        return kDefaultBackupDays;
    int days = 0;
    for (wchar_t c : text) {
        days = days * 10 + (c - L'0');
        // Checked after each digit, so days never exceeds 1000009 and a long row of digits cannot
        // overflow the int.
        if (days > kMostBackupDays)
            return kMostBackupDays;
    }
    return days;
}

bool BackupExpired(const SYSTEMTIME &passTime, const SYSTEMTIME &now, int days)
{
    // Local times are converted as if they were UTC, which does no harm as only their distance
    // counts. A time that cannot be converted makes the backup count as not expired.
    FILETIME made, current;
    return SystemTimeToFileTime(&passTime, &made) && SystemTimeToFileTime(&now, &current) &&
           BackupExpired(made, current, days);
}

bool BackupExpired(const FILETIME &made, const FILETIME &now, int days)
{
    // With 30 days, a backup made exactly 30 days ago is still kept; one tick more and it has
    // expired.
    return days > 0 && Ticks(made) + ULONGLONG(days) * kTicksPerDay < Ticks(now);
}
