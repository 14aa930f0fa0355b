/*
 * Judges by file attributes without opening the file; a missing file, a folder or a path that does
 * not fit counts as no entry.
 */
#include "day_entries.h"
#include "data_files.h"

#include <windows.h>

bool DayHasEntry(DayNumber day)
{
    wchar_t path[kPathLength];
    WIN32_FILE_ATTRIBUTE_DATA found;
    if (!DiaryFilePath(day, kEntryFile, path, kPathLength) ||
        !GetFileAttributesExW(path, GetFileExInfoStandard, &found))
        return false;
    return (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 &&
           (found.nFileSizeLow != 0 || found.nFileSizeHigh != 0);
}
