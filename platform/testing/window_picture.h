#pragma once
#include <windows.h>

#include <string>
#include <vector>

// Pixels row by row, top row first.
struct WindowPicture {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    bool operator==(const WindowPicture &other) const
    {
        return width == other.width && height == other.height && pixels == other.pixels;
    }
};

enum class PictureArea { client, wholeWindow };

// A window as it stands on the screen once its waiting paints are done, children included,
// without the caret: what the user sees, to be compared with what another way to the same
// state shows. The client area, or the
// whole window with its frame and caption.
WindowPicture TakeWindowPicture(HWND window, PictureArea area = PictureArea::client);

// Where two pictures differ, for a failure's message: the count and the bounding rectangle.
std::string Differences(const WindowPicture &a, const WindowPicture &b);
