/*
 * Checks the diary's fonts by reading each created GDI font back through GetObjectW and comparing
 * its height, weight and face. The pane and label fonts are globals that the create calls fill, so
 * a test releases them with DeleteDiaryFonts when it has read them. A font made directly belongs
 * to the test.
 */
#include "diary_fonts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

LOGFONTW FontOf(HFONT font)
{
    LOGFONTW description{};
    EXPECT_TRUE(GetObjectW(font, sizeof(description), &description));
    return description;
}

TEST(DiaryFonts, PaneFontFollowsTheSizeSettingAndFallsBackForOtherSizes)
{
    const struct {
        int fontSize;
        const wchar_t *face;
        LONG height;
        const wchar_t *usedFace;
    } cases[] = {{18, L"ＭＳ Ｐゴシック", 18, L"ＭＳ Ｐゴシック"},
                 {12, L"Courier", 12, L"Courier"},
                 {9, L"Courier", 9, L"Courier"},
                 {10, L"Courier", 12, L"ＭＳ ゴシック"},
                 {0, L"Courier", 12, L"ＭＳ ゴシック"}};
    for (const auto &c : cases) {
        ASSERT_TRUE(CreatePaneFont(c.fontSize, c.face));
        LOGFONTW font = FontOf(paneFont);
        EXPECT_EQ(font.lfHeight, c.height) << c.fontSize;
        EXPECT_EQ(std::wstring(font.lfFaceName), c.usedFace) << c.fontSize;
        DeleteDiaryFonts();
    }
}

TEST(DiaryFonts, LabelFontsAreNormalHeavyAndHeavyItalic)
{
    ASSERT_TRUE(CreateLabelFonts());
    const struct {
        // Weight 0 is FW_DONTCARE and comes back as 0, not as 400; 900 is FW_HEAVY.
        LONG weight;
        BYTE italic;
    } expected[] = {{0, 0}, {900, 0}, {900, 1}};
    for (int i = 0; i < 3; ++i) {
        LOGFONTW font = FontOf(labelFonts[i]);
        EXPECT_EQ(font.lfHeight, 12) << i;
        EXPECT_EQ(font.lfWeight, expected[i].weight) << i;
        EXPECT_EQ(font.lfItalic, expected[i].italic) << i;
        EXPECT_EQ(std::wstring(font.lfFaceName), L"ＭＳ ゴシック") << i;
    }
    DeleteDiaryFonts();
    EXPECT_EQ(labelFonts[0], nullptr);
}

TEST(DiaryFonts, SizeAndWeightClasses)
{
    HFONT font = CreateDiaryFont(3, 1, 1, 0, nullptr);
    LOGFONTW description = FontOf(font);
    EXPECT_EQ(description.lfHeight, 10);
    EXPECT_EQ(description.lfWeight, 600);
    EXPECT_TRUE(description.lfUnderline);
    EXPECT_EQ(description.lfFaceName[0], L'\0');
    EXPECT_EQ(description.lfCharSet, DEFAULT_CHARSET);
    // CreateDiaryFont hands over the handle, so DeleteObject frees it here.
    DeleteObject(font);
}

} // namespace
