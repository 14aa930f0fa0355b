#pragma once
#include <windows.h>

// A window with this extended style shows an OK button in its caption; tapping it sends
// WM_COMMAND IDOK. Desktop windows do not use this bit.
constexpr DWORD WS_EX_CAPTIONOKBTN = 0x80000000;

// Gives a dialog its caption OK button; call it from WM_INITDIALOG.
bool AddCaptionOkButton(HWND dialog);
// The OK button's rectangle in window coordinates (empty when the window has none).
RECT CaptionOkButtonRect(HWND window);
