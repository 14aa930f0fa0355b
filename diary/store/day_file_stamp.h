#pragma once
#include <windows.h>
#include <cstddef>
#include <cstdint>
#include "status_codes.h"

// What a day file held when the diary last read or wrote it, to tell whether another program
// (the synchroniser, an editor on the PC) changed it since. A missing file and an empty one
// both stand for a day without text; the stamp of either is the zero stamp.
struct DayFileStamp {
    size_t size;
    uint64_t hash;
    bool operator==(const DayFileStamp &) const = default;
};

DayFileStamp StampOfBytes(const void *bytes, size_t size);

// The stamp of what the file at the path holds now: 0, 49 when it is there but cannot be
// opened, 50 when it cannot be read, 18 or 19 when there is no memory for it.
StatusCode StampOfDayFile(const wchar_t *path, DayFileStamp *stamp);
