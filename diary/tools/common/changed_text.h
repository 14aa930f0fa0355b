#pragma once
#include <windows.h>

// A control's text or font, set only when it differs from the one it has: a month step then
// draws again only what changed. (Holding the whole dialog's drawing and drawing it all once
// costs here several times what the changed controls alone cost.)
void SetChangedText(HWND control, const wchar_t *text);
void SetChangedFont(HWND control, HFONT font);
