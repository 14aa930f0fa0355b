#pragma once
#include "file_side.h"

#include <string>

// Keeps, on the PC, the old content of every file a pass replaces or deletes (see
// backup_names.h for where), written through the same whole-file write as every copy.
class BackupStore {
public:
    // passTime is the PC's local time at the start of the pass: the backups live on the PC.
    BackupStore(FileSide &pc, const std::wstring &pcFolder, const SYSTEMTIME &passTime);

    // Keeps the bytes as the old content of the named file of a side, stamped with its old time.
    // ERROR_SUCCESS, or the error of the step that failed with *failedPath the path it failed on.
    DWORD Keep(Side side, const std::wstring &name, const std::string &bytes,
               const FILETIME &written, const ChunkCheck &goOn, std::wstring *failedPath);
    // The pass's folder once something was kept in it; empty before.
    const std::wstring &PassFolder() const { return passFolder; }

private:
    // Makes the pass's folder at the first backup, under a name no earlier pass took.
    DWORD MakePassFolder(std::wstring *failedPath);
    DWORD MakeFolder(const std::wstring &path);

    FileSide &pc;
    std::wstring backupFolder;
    SYSTEMTIME passTime;
    std::wstring passFolder;
    bool sideFolderMade[2] = {false, false};
};

// Removes the pass folders under the PC folder's backup folder that are more than days old by
// the PC's clock, both by their names and by their own times (0 keeps everything). Only files in
// a pass folder's "device" and "pc" folders, those folders and the pass folders themselves are
// removed; a link or reparse point is neither removed nor followed.
void RemoveExpiredBackups(const std::wstring &pcFolder, int days);
