#pragma once
#include <windows.h>

// Label fonts by day colour state (0 normal, 1 heavy, 2 heavy italic) and the font of the eight
// text fields; created at start-up, deleted at close.
extern HFONT labelFonts[3];
extern HFONT paneFont;
