#include "half_width.h"

namespace {

// Full-width forms U+FF01-U+FF5A lie 0xFEE0 above their ASCII characters.
constexpr wchar_t kFullWidthOffset = 0xFEE0;

struct ShiftedRange {
    wchar_t first, last;
};

// The full-width quotation mark, apostrophe, backslash, circumflex, low line and grave accent
// are left out, and so are the braces, the vertical line and the tilde.
constexpr ShiftedRange kShiftedRanges[] = {
    {0xFF01, 0xFF01}, {0xFF03, 0xFF06}, {0xFF08, 0xFF3B}, {0xFF3D, 0xFF3D}, {0xFF41, 0xFF5A},
};

struct SingleMapping {
    wchar_t from, to;
};

constexpr SingleMapping kSingles[] = {
    {0x2019, 0x0027}, // right single quotation mark
    {0x201D, 0x0022}, // right double quotation mark
    {0x3000, 0x0020}, // ideographic space
    {0x30FB, 0xFF65}, // katakana middle dot
    {0xFFE5, 0x005C}, // full-width yen sign: the code Japanese fonts show as a yen sign
};

} // namespace

wchar_t HalfWidthOf(wchar_t c)
{
    for (const ShiftedRange &range : kShiftedRanges) {
        if (c >= range.first && c <= range.last)
            return static_cast<wchar_t>(c - kFullWidthOffset);
    }
    for (const SingleMapping &single : kSingles) {
        if (c == single.from)
            return single.to;
    }
    return c;
}

bool ToHalfWidth(const wchar_t *source, wchar_t *destination)
{
    bool changed = false;
    for (; *source; ++source, ++destination) {
        *destination = HalfWidthOf(*source);
        changed = changed || *destination != *source;
    }
    *destination = L'\0';
    return changed;
}
