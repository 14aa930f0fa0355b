/*
 * Measures a window's title in the system's caption font and compares that width with the room its
 * title bar leaves.
 */
#pragma once
#include <windows.h>

#include "caption_ok.h"

#include <string>

// Whether the window's caption shows its whole text left of the caption's buttons.
inline bool ShowsWholeCaption(HWND window)
{
    wchar_t text[128] = L"";
    GetWindowTextW(window, text, 128);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
    HDC dc = GetWindowDC(window);
    HGDIOBJ previous = SelectObject(dc, font);
    SIZE size{};
    GetTextExtentPoint32W(dc, text, lstrlenW(text), &size);
    // A font still selected into a device context cannot be deleted, so the old one goes back
    // first.
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    DeleteObject(font);
    RECT place;
    GetWindowRect(window, &place);
    TITLEBARINFO title{};
    title.cbSize = sizeof(title);
    GetTitleBarInfo(window, &title);
    RECT buttons = CaptionOkButtonRect(window);
    // Both edges count from the window's left: with buttons.left 200 and the title bar starting 3
    // in, room is 200 - 3 - 4 = 193. A zero buttons.left means no such button, so one system
    // button's width is taken off the bar's right end.
    int room = (buttons.left ? buttons.left : title.rcTitleBar.right - place.left - GetSystemMetrics(SM_CXSIZE)) -
               (title.rcTitleBar.left - place.left) - 4;
    return size.cx <= room;
}
