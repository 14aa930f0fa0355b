#pragma once
#include "screen_image.h"

#include <windows.h>

#include <string>

// What of a window is to be seen drawn on the screen.
struct DrawnParts {
    bool caption = false;    // its caption bar
    bool captionOk = false;  // the OK button in its caption
    bool commandBar = false; // every button and menu title of its command bar
};

// Checks a picture of the screen against the window's parts where the screen shows them.
// Appends one line per part to the report; true when each part is drawn.
bool CheckDrawn(const ScreenImage &screen, HWND window, const DrawnParts &parts, std::wstring *report);
