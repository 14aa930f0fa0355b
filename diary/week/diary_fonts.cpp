/*
 * Creates and deletes the fonts shared by the day labels and the text fields. Both creators turn
 * their choices into size and weight classes for CreateDiaryFont, which fills in the LOGFONTW. The
 * handles stay in the two globals until DeleteDiaryFonts releases them.
 */
#include "diary_fonts.h"

#include <cwchar>

HFONT labelFonts[3];
HFONT paneFont;

namespace {

constexpr wchar_t kGothicFace[] = L"ＭＳ ゴシック";

HFONT CreateLabelFont(int weightClass, int italic)
{
    return CreateDiaryFont(1, weightClass, 0, italic, kGothicFace);
}

} // namespace

HFONT CreateDiaryFont(int sizeClass, int weightClass, int underline, int italic, const wchar_t *faceName)
{
    static constexpr LONG kHeights[] = {9, 12, 18, 10};
    LOGFONTW font{};
    // A positive height asks for the cell height, not the character height; 0 lets the system
    // choose.
    font.lfHeight = sizeClass >= 0 && sizeClass < 4 ? kHeights[sizeClass] : 0;
    font.lfWeight = weightClass == 1 ? 600 : weightClass == 2 ? 900 : 0;
    font.lfUnderline = underline == 1;
    font.lfItalic = italic == 1;
    // Copies at most LF_FACESIZE - 1 characters into the zeroed structure, so a longer name is cut
    // but still terminated.
    if (faceName)
        wcsncpy(font.lfFaceName, faceName, LF_FACESIZE - 1);
    font.lfCharSet = DEFAULT_CHARSET;
    return CreateFontIndirectW(&font);
}

bool CreateLabelFonts()
{
    labelFonts[0] = CreateLabelFont(0, 0);
    labelFonts[1] = CreateLabelFont(2, 0);
    labelFonts[2] = CreateLabelFont(2, 1);
    return labelFonts[0] && labelFonts[1] && labelFonts[2];
}

bool CreatePaneFont(int fontSize, const wchar_t *faceName)
{
    switch (fontSize) {
    case 18:
        paneFont = CreateDiaryFont(2, 0, 0, 0, faceName);
        break;
    case 12:
        paneFont = CreateDiaryFont(1, 0, 0, 0, faceName);
        break;
    case 9:
        paneFont = CreateDiaryFont(0, 0, 0, 0, faceName);
        break;
    default:
        // The caller's face name is dropped here along with the unsupported size.
        paneFont = CreateDiaryFont(1, 0, 0, 0, kGothicFace);
        break;
    }
    return paneFont != nullptr;
}

// Clearing each handle after deletion makes a second call harmless, and null entries from a failed
// creation are skipped.
void DeleteDiaryFonts()
{
    for (HFONT &font : labelFonts) {
        if (font)
            DeleteObject(font);
        font = nullptr;
    }
    if (paneFont)
        DeleteObject(paneFont);
    paneFont = nullptr;
}
