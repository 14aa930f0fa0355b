#include "backup_store.h"
#include "backup_names.h"
#include "device_root.h"

#include <vector>

namespace {

constexpr int kPassFolderAttempts = 100;

const wchar_t *SideFolderName(Side side)
{
    return side == Side::Device ? kDeviceBackupName : kPcBackupName;
}

bool IsPlainFolder(DWORD attributes)
{
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

std::vector<WIN32_FIND_DATAW> Entries(const std::wstring &folder)
{
    std::vector<WIN32_FIND_DATAW> entries;
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
        return entries;
    do {
        if (lstrcmpW(found.cFileName, L".") != 0 && lstrcmpW(found.cFileName, L"..") != 0)
            entries.push_back(found);
    } while (FindNextFileW(find, &found));
    FindClose(find);
    return entries;
}

// A path and where it really lies once links are followed.
struct Place {
    std::wstring path;
    std::wstring location;
};

// The entry of that name in the folder, when it stands there itself rather than through a link:
// a reparse point does not, and neither does a link to a file, which Wine shows as a plain file
// but whose location is where it leads.
bool OwnEntry(const Place &folder, const wchar_t *name, DWORD attributes, Place *entry)
{
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return false;
    entry->path = folder.path + L"\\" + name;
    entry->location = ResolvedLocation(entry->path);
    const std::wstring expected = folder.location + L"\\" + name;
    return entry->location.size() == expected.size() && LocationInside(expected, entry->location);
}

// A side folder of an expired pass: its own files, then itself.
void RemoveSideFolder(const Place &pass, const wchar_t *name)
{
    Place side;
    const DWORD attributes = GetFileAttributesW((pass.path + L"\\" + name).c_str());
    if (!IsPlainFolder(attributes) || !OwnEntry(pass, name, attributes, &side))
        return;
    for (const WIN32_FIND_DATAW &entry : Entries(side.path)) {
        Place file;
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
            OwnEntry(side, entry.cFileName, entry.dwFileAttributes, &file))
            DeleteFileW(file.path.c_str());
    }
    RemoveDirectoryW(side.path.c_str());
}

// Both the folder's name and its own times must be older than the days kept, so that a name
// given by a clock that was set wrong does not take a recent pass's backups away.
bool PassExpired(const WIN32_FIND_DATAW &entry, int days, const SYSTEMTIME &localNow,
                 const FILETIME &now)
{
    SYSTEMTIME named;
    return PassFolderTime(entry.cFileName, &named) && BackupExpired(named, localNow, days) &&
           BackupExpired(entry.ftCreationTime, now, days) &&
           BackupExpired(entry.ftLastWriteTime, now, days);
}

} // namespace

BackupStore::BackupStore(FileSide &pc, const std::wstring &pcFolder, const SYSTEMTIME &passTime)
    : pc(pc), backupFolder(BackupFolder(pcFolder)), passTime(passTime)
{
}

// A folder made or found; a file standing at its place is refused.
DWORD BackupStore::MakeFolder(const std::wstring &path)
{
    if (pc.CreateFolder(path))
        return ERROR_SUCCESS;
    DWORD error = LastErrorOr(ERROR_PATH_NOT_FOUND);
    if (error != ERROR_ALREADY_EXISTS)
        return error;
    return IsPlainFolder(pc.Attributes(path)) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

DWORD BackupStore::MakePassFolder(std::wstring *failedPath)
{
    DWORD error = MakeFolder(backupFolder);
    if (error != ERROR_SUCCESS) {
        *failedPath = backupFolder;
        return error;
    }
    for (int attempt = 1; attempt <= kPassFolderAttempts; ++attempt) {
        const std::wstring folder = backupFolder + L"\\" + PassFolderName(passTime, attempt);
        if (pc.CreateFolder(folder)) {
            passFolder = folder;
            return ERROR_SUCCESS;
        }
        error = LastErrorOr(ERROR_PATH_NOT_FOUND);
        *failedPath = folder;
        if (error != ERROR_ALREADY_EXISTS)
            return error;
    }
    return error;
}

DWORD BackupStore::Keep(Side side, const std::wstring &name, const std::string &bytes,
                        const FILETIME &written, const ChunkCheck &goOn, std::wstring *failedPath)
{
    DWORD error = passFolder.empty() ? MakePassFolder(failedPath) : ERROR_SUCCESS;
    if (error != ERROR_SUCCESS)
        return error;
    const std::wstring sideFolder = passFolder + L"\\" + SideFolderName(side);
    bool &made = sideFolderMade[side == Side::Device ? 0 : 1];
    if (!made) {
        *failedPath = sideFolder;
        if ((error = MakeFolder(sideFolder)) != ERROR_SUCCESS)
            return error;
        made = true;
    }
    *failedPath = sideFolder + L"\\" + name;
    return pc.ReplaceWhole(*failedPath, bytes, written, ReplaceTarget::newFile, goOn);
}

void RemoveExpiredBackups(const std::wstring &pcFolder, int days)
{
    if (days <= 0)
        return;
    // The backups live on the PC, so the PC's clock tells their age, whatever the device's says.
    SYSTEMTIME localNow;
    GetLocalTime(&localNow);
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const Place pc{pcFolder, ResolvedLocation(pcFolder)};
    const DWORD attributes = GetFileAttributesW(BackupFolder(pcFolder).c_str());
    Place backups;
    if (!IsPlainFolder(attributes) || !OwnEntry(pc, kBackupFolderName, attributes, &backups))
        return;
    for (const WIN32_FIND_DATAW &entry : Entries(backups.path)) {
        Place pass;
        if (!IsPlainFolder(entry.dwFileAttributes) || !PassExpired(entry, days, localNow, now) ||
            !OwnEntry(backups, entry.cFileName, entry.dwFileAttributes, &pass))
            continue;
        for (const wchar_t *sideName : {kDeviceBackupName, kPcBackupName})
            RemoveSideFolder(pass, sideName);
        RemoveDirectoryW(pass.path.c_str());
    }
}
