#pragma once
#include <windows.h>

// Every message box of the programs goes through here, so that tests can read what would be
// shown (text, caption, type flags) and choose the answer.
int ShowDeviceMessageBox(HWND owner, const wchar_t *text, const wchar_t *caption, UINT type);

using MessageBoxHandler = int (*)(HWND owner, const wchar_t *text, const wchar_t *caption, UINT type);

// Replaces the real message box (nullptr restores it); returns the handler that was set.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
