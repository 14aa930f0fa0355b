#pragma once

// Dialog 126 "「鍵」を入力", asked at start, and dialog 125 "「鍵の設定」".
#define IDD_KEY_SETUP 125
#define IDD_KEY_ENTRY 126
// The key in dialog 126; the current key in dialog 125.
#define IDC_KEY_TEXT 1007
// The new key in dialog 125.
#define IDC_NEW_KEY_TEXT 1008

#ifndef RC_INVOKED
#include <windows.h>

// True while the settings record holds a key rather than the no-key marker.
bool DiaryHasKey();

// Asks for the key: IDOK when the text given is the key, IDCANCEL for any other text, 0 when
// the dialog was cancelled or closed.
INT_PTR RunKeyEntryDialog(HINSTANCE instance, HWND owner);

// Sets, changes or clears the key in the settings record (in memory; the record reaches its
// file at close). IDOK when the key was set or cleared, 0 when it was left as it was.
INT_PTR RunKeySetupDialog(HINSTANCE instance, HWND owner);
#endif
