#pragma once
#include <windows.h>
#include "calendar.h"

// Exit codes of a run that ended other than by the user closing the week.
constexpr int kExitWrongKey = 2;        // the key asked for at start was wrong or not given
constexpr int kExitAlreadyRunning = 3;  // a diary was already running
constexpr int kExitNoDataFolder = 4;    // the install-location file gave no device folder
constexpr int kExitNotStarted = 5;      // the window could not be made (no display, a failed step)

// The diary's application state: one instance for the whole run, on the one UI thread.
struct DiaryState {
    HINSTANCE instance;
    HWND mainWindow;
    HWND commandBar;
    HACCEL accelerators;
    DayNumber today;
    DayNumber currentDay;   // weekStart + 7 stands for the weekly memo pane
    DayNumber weekStart;    // 0 while no week has been shown yet
    HWND focusedPane;       // text field of the pane that has, or last had, the focus
    int screenClass;        // 1 = small screen (width <= 500), 2 = large screen
    HWND searchDialog;
    bool carryOverDue;      // the date changed, or the carry-over failed: the next check runs it
    bool carryOverFailureTold;  // the user heard that the carry-over failed
    wchar_t helpCommandLine[260];
    int exitCode;           // of the quit message once the window goes
};

extern DiaryState diary;
