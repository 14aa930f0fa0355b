#pragma once
#include <windows.h>
#include <cstddef>
#include "calendar.h"

// Which files the day-file folder holds, known without asking the file system for each: under
// Wine a look-up of a missing name reads the whole folder. The index is one listing of the
// folder, kept current by the diary's own writes and by the folder's change records, which are
// taken in before every answer (once for days asked together). When the records overflowed or failed, the folder is listed
// again; so is a folder that is not the one watched any more (renamed away and another put in
// its place, or removed and made again). While the folder cannot be watched or listed, answers
// come from the file system itself. Names that differ only in case, which a host that tells case
// apart may hold side by side, never hide one another.
// A file the index knows is still opened and read as before; its answers only spare the look-up.

// Lists the day-file folder of dataFolder and starts watching it.
void OpenDayFileIndex();
void CloseDayFileIndex();

// Whether a file is at the path: from the index for a file of the day-file folder, otherwise
// (or while the index cannot be trusted) from the file system, as FileExists.
bool DayFileExists(const wchar_t *path);

// Whether the day has an entry: its ".dat" file exists, is a file and is not empty. For the
// views that mark days with entries.
bool DayHasEntry(DayNumber day);
// The same for count days from first, into hasEntry; the folder is checked once for them all.
void DaysHaveEntries(DayNumber first, int count, bool *hasEntry);

// The diary's own write: the file at the path now holds this many bytes.
void NoteDayFileWritten(const wchar_t *path, size_t size);
