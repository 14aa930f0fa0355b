#pragma once
#include "output_files.h"

#include <windows.h>

// The library's module state. The instance handle is kept from the attach; everything else is
// reset by every call, which is why only one search may run at a time.
struct SearchState {
    HINSTANCE moduleInstance = nullptr;
    wchar_t resultPath[MAX_PATH] = {}; // full paths, so the scan can recognise the files
    wchar_t errorPath[MAX_PATH] = {};  // empty: no error file
    ResultFile resultFile;
    HANDLE errorFile = INVALID_HANDLE_VALUE;
    HWND progressWindow = nullptr;
    bool stopRequested = false;
    unsigned matchCount = 0;
    WIN32_FIND_DATAW currentEntry = {}; // the file being searched: its size and time go into result lines
};

extern SearchState searchState;

// The scan's own ending, besides the result codes of search_string.h: the stop button.
constexpr int SearchStopped = 8;
