#pragma once
#include <windows.h>

// Carries out a menu, accelerator or button command; false for an identifier the window does
// not accept (it then goes to DefWindowProc).
bool RunCommand(int command);

// Starts the help viewer on the help file and gives the focus back to the week.
void ShowHelp();
