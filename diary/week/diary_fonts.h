#pragma once
#include <windows.h>

// Label fonts by day colour state (0 normal, 1 heavy, 2 heavy italic) and the font of the eight
// text fields; created at start-up, deleted at close.
extern HFONT labelFonts[3];
extern HFONT paneFont;

// A font of size class 0-3 (9, 12, 18 or 10 pixels; any other class leaves the height to the
// system) and weight class 0-2 (normal, 600, 900); null when it cannot be made.
HFONT CreateDiaryFont(int sizeClass, int weightClass, int underline, int italic, const wchar_t *faceName);

// The three label fonts, and the pane font of a font size setting (9, 12 or 18; any other size
// gives 12-pixel "ＭＳ ゴシック"). False when a font cannot be created.
bool CreateLabelFonts();
bool CreatePaneFont(int fontSize, const wchar_t *faceName);
void DeleteDiaryFonts();
