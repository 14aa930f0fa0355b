#pragma once
#include <windows.h>

// Handles one message of the diary's loop: the search results dialog, the accelerators, then
// the week view's Tab, double-tap and tap-release filters, then the usual translation.
void HandleDiaryMessage(MSG *message);

// Runs until the quit message; returns its wParam.
int RunMessageLoop();
