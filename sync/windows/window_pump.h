#pragma once
#include <windows.h>

// While a long job runs on the windows' thread: every message waiting is handled (dialog keys
// through their dialogs), so that the windows draw and take clicks.
void HandleWaitingMessages();

// Says it is time to draw at most once every interval.
class DrawTimer {
public:
    static constexpr ULONGLONG kIntervalMs = 50;
    // True when the interval passed since the last time it said so.
    bool Due();

private:
    ULONGLONG last = 0;
};
