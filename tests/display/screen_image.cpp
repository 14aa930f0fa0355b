/*
 * Reads a BMP into an array of colours, top row first, and measures how much of a region is
 * background and how much is ink. MakeUpOf takes the region's most common colour as its reference
 * and sorts the other pixels by their distance from it.
 */
#include "screen_image.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace {

// Within one step of a colour ramp; far enough to be a pixel of a glyph or an image, even of an
// inactive caption's grey title.
constexpr int kNear = 24;
constexpr int kFar = 48;

// The largest difference in a single channel: (192,192,192) and (200,180,192) are 12 apart.
int Distance(COLORREF a, COLORREF b)
{
    return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                     std::abs(GetBValue(a) - GetBValue(b))});
}

} // namespace

bool ScreenImage::Load(const std::wstring &path)
{
    // Without LR_CREATEDIBSECTION, bmBits would be null and the pixels out of reach.
    auto bitmap = static_cast<HBITMAP>(
        LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (!bitmap)
        return false;
    BITMAP info{};
    bool read = GetObjectW(bitmap, sizeof(info), &info) == sizeof(info) && info.bmBits &&
                (info.bmBitsPixel == 24 || info.bmBitsPixel == 32);
    // An unsupported format leaves the image as it was before the call.
    if (read) {
        width = info.bmWidth;
        height = info.bmHeight;
        pixels.resize(static_cast<size_t>(width) * height);
        int bytesPerPixel = info.bmBitsPixel / 8;
        const auto *bits = static_cast<const BYTE *>(info.bmBits);
        // A DIB section is stored bottom row first, blue first.
        for (int y = 0; y < height; ++y) {
            // bmWidthBytes includes the padding of each row: 3 pixels of 24 bits take 9 bytes but
            // 12 are stored.
            const BYTE *row = bits + static_cast<size_t>(height - 1 - y) * info.bmWidthBytes;
            for (int x = 0; x < width; ++x) {
                const BYTE *p = row + x * bytesPerPixel;
                pixels[static_cast<size_t>(y) * width + x] = RGB(p[2], p[1], p[0]);
            }
        }
    }
    DeleteObject(bitmap);
    return read;
}

RegionMakeUp MakeUpOf(const ScreenImage &image, RECT region, std::initializer_list<COLORREF> colours)
{
    RECT whole{0, 0, image.Width(), image.Height()};
    // Past this point the region has at least one pixel, so a most common colour exists and total
    // isn't zero.
    if (!IntersectRect(&region, &region, &whole))
        return RegionMakeUp{};
    std::map<COLORREF, int> counts;
    for (int y = region.top; y < region.bottom; ++y) {
        for (int x = region.left; x < region.right; ++x)
            ++counts[image.Pixel(x, y)];
    }
    auto common = std::max_element(counts.begin(), counts.end(),
                                   [](const auto &a, const auto &b) { return a.second < b.second; });
    COLORREF dominant = common->first;
    bool isBackground = std::any_of(colours.begin(), colours.end(),
                                    [&](COLORREF colour) { return Distance(colour, dominant) <= kNear; });
    int backgroundCount = 0;
    int inkCount = 0;
    // Distances from 25 to 47 count as neither. Of 100 pixels, 70 within 24, 5 at 30 and 25 at 48
    // or more give shares of 0.70 and 0.25.
    for (const auto &[colour, count] : counts) {
        int distance = Distance(colour, dominant);
        backgroundCount += distance <= kNear ? count : 0;
        inkCount += distance >= kFar ? count : 0;
    }
    double total = static_cast<double>(region.right - region.left) * (region.bottom - region.top);
    return RegionMakeUp{isBackground ? backgroundCount / total : 0, inkCount / total};
}
