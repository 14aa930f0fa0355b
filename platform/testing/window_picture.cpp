/*
 * Copies a window's pixels off the screen into a plain vector and describes how two such copies
 * differ. The picture goes through a 32-bit DIB section, whose memory is copied out before the
 * bitmap is freed. The comparison reads only those vectors, so it needs neither window nor GDI.
 */
#include "window_picture.h"

#include <algorithm>

WindowPicture TakeWindowPicture(HWND window, PictureArea area)
{
    // Without RDW_INVALIDATE only areas already waiting are painted, so a repaint the program
    // forgot to ask for still shows in the picture.
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const bool whole = area == PictureArea::wholeWindow;
    RECT place;
    if (whole)
        GetWindowRect(window, &place);
    else
        GetClientRect(window, &place);
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    HDC screen = whole ? GetWindowDC(window) : GetDC(window);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first
    info.bmiHeader.biPlanes = 1;
    // At 32 bits a pixel the rows have no padding, so width * height values lie in one run.
    info.bmiHeader.biBitCount = 32;
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    HideCaret(nullptr);
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    ShowCaret(nullptr);
    // GDI may batch the blit; it must be carried out before bits is read directly.
    GdiFlush();
    auto *pixels = static_cast<const COLORREF *>(bits);
    WindowPicture picture{width, height, {pixels, pixels + static_cast<size_t>(width) * height}};
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, screen);
    return picture;
}

std::string Differences(const WindowPicture &a, const WindowPicture &b)
{
    if (a.width != b.width || a.height != b.height)
        return "sizes differ";
    int count = 0;
    // Starts inside out, so the first differing pixel sets all four sides: one at (3, 5) gives (3,
    // 5)-(3, 5), both corners inclusive.
    RECT box{a.width, a.height, -1, -1};
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            size_t i = static_cast<size_t>(y) * a.width + x;
            if (a.pixels[i] == b.pixels[i])
                continue;
            ++count;
            box = {std::min<LONG>(box.left, x), std::min<LONG>(box.top, y),
                   std::max<LONG>(box.right, x), std::max<LONG>(box.bottom, y)};
        }
    }
    return std::to_string(count) + " pixels differ within (" + std::to_string(box.left) + ", " +
           std::to_string(box.top) + ")-(" + std::to_string(box.right) + ", " + std::to_string(box.bottom) + ")";
}
