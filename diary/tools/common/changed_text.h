#pragma once
#include <windows.h>

// A control's text or font, set only when it differs from the one it has: a month step then
// draws again only what changed. (Holding the whole dialog's drawing and drawing it all once
// costs here several times what the changed controls alone cost.)
// Each says whether it set anything. A new text draws the control again; a new font alone does
// not, so a caller that changed only the font (or the colour it answers) redraws it itself.
bool SetChangedText(HWND control, const wchar_t *text);
bool SetChangedFont(HWND control, HFONT font);
