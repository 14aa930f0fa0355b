#pragma once
#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

// A picture of the screen, as the X server showed it, read from a BMP file.
class ScreenImage {
public:
    bool Load(const std::wstring &path);
    int Width() const { return width; }
    int Height() const { return height; }
    COLORREF Pixel(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }

private:
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
};

// How a part of the picture is made up: the share of its pixels close to its most common
// colour when that is one of the given background colours (0 otherwise), and the share far from
// it (text, images, edges).
struct RegionMakeUp {
    double background = 0;
    double ink = 0;
};

RegionMakeUp MakeUpOf(const ScreenImage &image, RECT region, std::initializer_list<COLORREF> colours);
