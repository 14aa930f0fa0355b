/*
 * Checks where a text is cut into lines under the Japanese line breaking rules. The first test
 * turns the positions that LineStarts gives into a readable string and compares it with a table of
 * cases. The second asks MayStartLineAt about one position after another in a single text, with no
 * widths involved.
 */
#include "line_breaks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The text cut into its lines, joined by "|", every character one unit wide.
std::wstring Lines(const std::wstring &text, int firstWidth, int width, size_t keepFrom = 0)
{
    std::vector<int> advances(text.size(), 1);
    std::wstring lines;
    size_t from = 0;
    // The expected starts leave out the first line's 0, which would put a "|" before the text.
    for (size_t start : LineStarts(text, advances, firstWidth, width, keepFrom)) {
        lines += text.substr(from, start - from) + L"|";
        from = start;
    }
    return lines + text.substr(from);
}

TEST(LineBreaks, LinesFollowTheJapaneseRules)
{
    // A forbidden start moves the break back: at width 3, "あいう。えお" cannot break before 。 at 3, so
    // it breaks at 2 and う goes along. No break may come before keepFrom, so "・ abcd" is cut
    // inside the word and not after its space.
    const struct {
        const char *name;
        std::wstring text;
        int firstWidth, width;
        size_t keepFrom;
        std::wstring lines;
    } cases[] = {
        {"Japanese breaks anywhere", L"あいうえおかき", 3, 3, 0, L"あいう|えおか|き"},
        {"no line starts with 。", L"あいう。えお", 3, 3, 0, L"あい|う。え|お"},
        {"no line starts with 、", L"あいう、えお", 3, 3, 0, L"あい|う、え|お"},
        {"nor with a closing bracket", L"あい「う」え", 4, 4, 0, L"あい|「う」え"},
        {"nor with a small kana", L"あいうっか", 3, 3, 0, L"あい|うっか"},
        {"nor with ！ or ？", L"あいう！？", 3, 3, 0, L"あい|う！？"},
        {"no line ends with an opening mark", L"あい（うえ）", 3, 3, 0, L"あい|（う|え）"},
        {"a Latin word stays whole", L"あいCtrl+Uを", 4, 6, 0, L"あい|Ctrl+U|を"},
        {"Latin words break at spaces", L"press Alt and", 9, 9, 0, L"press Alt |and"},
        {"spaces ending a line take no room", L"ab   cd", 2, 2, 0, L"ab   |cd"},
        {"a word longer than a line is cut", L"abcdefgh", 3, 3, 0, L"abc|def|gh"},
        {"a bullet stays with its text", L"・ abcd", 4, 4, 2, L"・ ab|cd"},
        {"a number too", L"1. abcd", 5, 5, 3, L"1. ab|cd"},
        {"later lines have their own width", L"あいうえおか", 2, 4, 0, L"あい|うえおか"},
        {"a text that fits is one line", L"あい。", 3, 3, 0, L"あい。"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Lines(c.text, c.firstWidth, c.width, c.keepFrom), c.lines) << c.name;
}

TEST(LineBreaks, ALineMayStartOnlyWhereTheRulesAllow)
{
    const std::wstring text = L"「あ」、ab cd（い";
    // One entry per character: only a at 4, c at 7 and （ at 9 may start a line, and position 0
    // counts as false.
    const bool allowed[] = {false, false, false, false, true, false, false, true, false, true, false};
    for (size_t at = 0; at < text.size(); ++at)
        EXPECT_EQ(MayStartLineAt(text, at), allowed[at]) << at;
}

} // namespace
