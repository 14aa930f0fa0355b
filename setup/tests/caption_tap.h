#pragma once
#include <windows.h>

// The screen point at the centre of a dialog's caption OK button, packed as WM_NCLBUTTONDOWN
// takes it; false when the dialog shows no such button.
bool CaptionOkTapPoint(HWND dialog, LPARAM *point);
