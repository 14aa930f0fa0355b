/*
 * Writes old file contents into a folder made for one pass, and removes such folders when they
 * have expired. The folders are made on demand by the first Keep, and later calls reuse them, so a
 * pass that keeps nothing leaves no folder. Removal works on its own from the folder names and
 * deletes only what fits the layout that Keep builds.
 */
#include "backup_store.h"
#include "backup_names.h"

#include <vector>

namespace {

constexpr int kPassFolderAttempts = 100;

const wchar_t *SideFolderName(Side side)
{
    return side == Side::Device ? kDeviceBackupName : kPcBackupName;
}

// Links and junctions carry the reparse point attribute and are refused, so neither writing nor
// removal goes through one to another place.
bool IsPlainFolder(DWORD attributes)
{
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           !(attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// The whole listing is read and the search closed before the caller deletes anything, so deletions
// cannot disturb the search and no open handle holds the folder. A folder that cannot be searched
// gives an empty list.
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

// A side folder of an expired pass: its files, then itself.
void RemoveSideFolder(const std::wstring &folder)
{
    if (!IsPlainFolder(GetFileAttributesW(folder.c_str())))
        return;
    for (const WIN32_FIND_DATAW &entry : Entries(folder)) {
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            DeleteFileW((folder + L"\\" + entry.cFileName).c_str());
    }
    // Succeeds only on an empty folder. A subfolder or a file that could not be deleted therefore
    // keeps this folder, and with it the pass folder.
    RemoveDirectoryW(folder.c_str());
}

} // namespace

// The PC side is held by reference and must outlive the store. Nothing is created here.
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
    // The name is taken, so what stands there decides: a real folder is used, while a file or a
    // link gives ERROR_ACCESS_DENIED.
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
        // CreateFolder is called directly, since MakeFolder would accept an existing folder and
        // mix this pass with an earlier one. A taken name leads to the next attempt, any other
        // error ends the search, and after 100 taken names ERROR_ALREADY_EXISTS is returned.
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
    // passFolder is set only on success, so after a failure the next Keep tries again to make it.
    DWORD error = passFolder.empty() ? MakePassFolder(failedPath) : ERROR_SUCCESS;
    if (error != ERROR_SUCCESS)
        return error;
    const std::wstring sideFolder = passFolder + L"\\" + SideFolderName(side);
    // A reference into the array, so setting it below is remembered for this side: 0 is the
    // device, 1 the PC.
    bool &made = sideFolderMade[side == Side::Device ? 0 : 1];
    if (!made) {
        *failedPath = sideFolder;
        if ((error = MakeFolder(sideFolder)) != ERROR_SUCCESS)
            return error;
        made = true;
    }
    *failedPath = sideFolder + L"\\" + name;
    // The path is set before the write, so it is filled in on success too and means a failure only
    // together with an error.
    return pc.ReplaceWhole(*failedPath, bytes, written, ReplaceTarget::newFile, goOn);
}

void RemoveExpiredBackups(const std::wstring &pcFolder, int days, const SYSTEMTIME &now)
{
    if (days <= 0)
        return;
    const std::wstring backups = BackupFolder(pcFolder);
    if (!IsPlainFolder(GetFileAttributesW(backups.c_str())))
        return;
    for (const WIN32_FIND_DATAW &entry : Entries(backups)) {
        SYSTEMTIME made;
        // Three tests must all pass before anything is touched: a real folder, a name that gives a
        // pass time, and an age beyond the limit. Folders of other names stay whatever their age.
        if (!IsPlainFolder(entry.dwFileAttributes) || !PassFolderTime(entry.cFileName, &made) ||
            !BackupExpired(made, now, days))
            continue;
        const std::wstring pass = backups + L"\\" + entry.cFileName;
        for (const wchar_t *sideName : {kDeviceBackupName, kPcBackupName})
            RemoveSideFolder(pass + L"\\" + sideName);
        // Fails and leaves the folder if anything besides the emptied side folders is in it.
        RemoveDirectoryW(pass.c_str());
    }
}
