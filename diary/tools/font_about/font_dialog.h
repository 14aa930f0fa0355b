#pragma once

// Dialog 129 "フォント選択": the typeface and size of the eight panes, with a sample.
#define IDD_FONT 129
#define IDC_FONT_FACE 1004
#define IDC_FONT_SIZE 1005
#define IDC_FONT_SAMPLE 401

#ifndef RC_INVOKED
#include <windows.h>

// Offers every font family of the first pane's device context and the three sizes, starting
// from the first pane's font. OK gives all panes the font of the sample and stores its face
// and height in the settings record (in memory); returns IDOK or 0.
INT_PTR RunFontDialog(HINSTANCE instance, HWND owner);
#endif
