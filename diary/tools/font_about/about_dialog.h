#pragma once

// Dialog 121: the program's icon, name and version.
#define IDD_ABOUT 121
#define IDC_ABOUT_VERSION 1009

#ifndef RC_INVOKED
#include <windows.h>

// Returns what the dialog ended with (IDOK, or 0 when closed).
INT_PTR RunAboutDialog(HINSTANCE instance, HWND owner);
#endif
