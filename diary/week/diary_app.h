#pragma once
#include <windows.h>

// The program: refuses a second instance, opens the main window and runs the loop. Returns the
// exit code.
int RunDiary(HINSTANCE instance);

// Registers the class, creates and shows the main window with its accelerators; null on failure.
HWND OpenMainWindow(HINSTANCE instance);
