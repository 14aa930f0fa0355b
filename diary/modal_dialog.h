#pragma once
#include <windows.h>

// Runs a dialog template of the program's resources modally over the owner, handing it the
// parameter; returns what the dialog ended with, or 0 when the template cannot be loaded.
INT_PTR RunModalDialog(HINSTANCE instance, int templateId, HWND owner, DLGPROC procedure,
                       LPARAM parameter);
