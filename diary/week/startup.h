#pragma once
#include <windows.h>

// The main window's creation steps, in order; a failing step shows its message, closes the
// window and gives false.
bool StartDiary(HWND window);

// The close sequence: saves the week and the settings, frees the panes, timer and fonts, and
// destroys the window. False when the week could not be saved and the user keeps the window.
bool CloseDiary(HWND window);
