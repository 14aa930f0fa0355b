#pragma once
#include "import_patch.h"
#include "../progress_window.h"

// The library's clock run ahead by the progress window's delay once a search has begun, so that
// a test's search of a few hundred files counts as one that lasts long enough to show the window.
class SearchClockAhead {
public:
    explicit SearchClockAhead(HMODULE library)
        : patch(library, "KERNEL32.dll", "GetTickCount", reinterpret_cast<void *>(Ticks))
    {
        calls = 0;
    }
    bool Patched() const { return patch.Patched(); }

private:
    // The first reading is the search's start.
    static DWORD WINAPI Ticks()
    {
        return GetTickCount() + (InterlockedIncrement(&calls) > 1 ? kProgressDelayMs : 0);
    }
    static inline LONG calls = 0;
    ImportPatch patch;
};
