/*
 * Checks the half-width conversion by single character and by whole text. The first test walks the
 * full-width block against a list of exceptions, the second covers the characters mapped one by
 * one and neighbours that must stay, and the third checks the returned flag.
 */
#include "half_width.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::wstring Converted(const std::wstring &text, bool *changed)
{
    // One place more than the text, filled with question marks, so the check of the last one
    // proves that the terminator was written exactly there.
    std::wstring out(text.size() + 1, L'?');
    *changed = ToHalfWidth(text.c_str(), out.data());
    EXPECT_EQ(out.back(), L'\0');
    out.pop_back();
    return out;
}

TEST(HalfWidth, EveryFullWidthFormBecomesItsAsciiCharacterButTheExceptions)
{
    // The ten characters without a half-width form here; the others must lie 0xFEE0 lower, such as
    // 0xFF21 becoming 0x41.
    const std::wstring kept = L"\xFF02\xFF07\xFF3C\xFF3E\xFF3F\xFF40\xFF5B\xFF5C\xFF5D\xFF5E";
    for (wchar_t c = 0xFF01; c <= 0xFF5E; ++c) {
        wchar_t expected = kept.find(c) != std::wstring::npos ? c : static_cast<wchar_t>(c - 0xFEE0);
        EXPECT_EQ(HalfWidthOf(c), expected) << std::hex << int(c);
    }
}

TEST(HalfWidth, SingleMappingsAndWhatStays)
{
    struct Case {
        wchar_t from, to;
    } cases[] = {
        {0x2019, L'\''}, {0x201D, L'"'}, {0x3000, L' '}, {0x30FB, 0xFF65}, {0xFFE5, L'\\'},
        {0x2018, 0x2018}, {0x201C, 0x201C}, {0xFF00, 0xFF00}, {0xFF5F, 0xFF5F}, {0xFFE0, 0xFFE0},
        {L'あ', L'あ'}, {L'ア', L'ア'}, {L'漢', L'漢'}, {L'A', L'A'}, {0xFF71, 0xFF71},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HalfWidthOf(c.from), c.to) << std::hex << int(c.from);
}

TEST(HalfWidth, ConvertsATextKeepingItsLengthAndSaysWhetherAnythingChanged)
{
    bool changed = false;
    EXPECT_EQ(Converted(L"ＡＢＣ１２３！　￥ｚ", &changed), L"ABC123! \\z");
    EXPECT_TRUE(changed);
    EXPECT_EQ(Converted(L"会議ＭＴＧ", &changed), L"会議MTG");
    EXPECT_TRUE(changed);
    EXPECT_EQ(Converted(L"ひらがなと漢字", &changed), L"ひらがなと漢字");
    EXPECT_FALSE(changed);
    EXPECT_EQ(Converted(L"＼＂", &changed), L"＼＂");
    EXPECT_FALSE(changed);
    EXPECT_EQ(Converted(L"", &changed), L"");
    EXPECT_FALSE(changed);
}

} // namespace
