#pragma once
#include <windows.h>

// Text goes into the diary's Shift-JIS files unchanged or not at all. When the text holds
// characters the code page has no form for, a message over the owner names what holds them and
// the first of them, so that the user can take them out. True when the text may be stored.
bool CheckStorableText(HWND owner, const wchar_t *text, const wchar_t *what);
