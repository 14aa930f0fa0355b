#pragma once
#include <windows.h>

// Builds the main window's command bar: menu bar, the six week buttons, help and OK.
// Sets diary.commandBar; false when any part cannot be made.
bool CreateDiaryCommandBar(HWND window);
