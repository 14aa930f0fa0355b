/*
 * Tests the text matcher at three levels: folding on its own, hand-written files with known match
 * offsets, and generated files whose matches must equal those of the plain reference search.
 * MatchFile is the common path: it prepares the patterns from a query, feeds the file through in
 * blocks and gathers the offsets that each block reports. The hand-written cases fix the rules one
 * by one, while the generated ones run every combination of flags, modes and start rules over the
 * same file. A last test covers cutting Shift-JIS text to a byte limit.
 */
#include "block_feed.h"
#include "reference_search.h"
#include "text_match.h"
#include "device_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// The offsets of every match in a whole file, read block by block as the scan reads it.
std::vector<uint64_t> MatchFile(const std::string &file, const ReferenceQuery &query)
{
    SearchPatterns patterns;
    std::vector<uint16_t> wide(query.wide.begin(), query.wide.end());
    PrepareSearchPatterns(&patterns, reinterpret_cast<const uint8_t *>(query.ansi.data()),
                          query.ansi.size(), wide.data(), wide.size(), query.compareFlags,
                          query.textModes, query.startRule);
    std::vector<uint64_t> offsets;
    // The callback appends what each block reports in the order it arrives; nothing is sorted or
    // made unique here, so a match reported twice fails the comparison.
    MatchInBlocks(file, patterns, [&](const BlockMatches &found) {
        offsets.insert(offsets.end(), found.offsets, found.offsets + found.count);
    });
    return offsets;
}

// Without further arguments the query searches ANSI text only and lets matches begin only at the
// start of a character.
ReferenceQuery Query(const std::wstring &text, uint8_t compareFlags, uint8_t textModes = 1,
                     uint8_t startRule = 1)
{
    return {ToShiftJis(text), text, compareFlags, textModes, startRule};
}

std::string Bytes(const std::wstring &text)
{
    return ToShiftJis(text);
}

std::string Fold(const std::string &input)
{
    uint8_t output[600];
    size_t length = FoldFullWidth(reinterpret_cast<const uint8_t *>(input.data()), input.size(),
                                  output);
    return std::string(reinterpret_cast<const char *>(output), length);
}

// Several inputs hold bytes that would fold if reading began one byte late. In 0x88 0x81 0x40 the
// first two belong together and 0x40 is '@'; read from 0x81, the pair 0x8140 would become a space.
// In 0xE0 0x82 0x89 the pair 0x8289 would become 'i' in the same way.
TEST(FoldFullWidth, FoldsTheTableAndKnowsBothLeadRanges)
{
    struct Case {
        const char *input;
        const char *folded;
    } cases[] = {
        {"\x82\x60\x82\x79\x82\x81\x82\x9A\x82\x4F\x82\x58", "AZaz09"},
        {"\x81\x40\x81\x43\x81\x45\x81\x8F\x81\x97", " ,\xA5\\@"},
        {"\x82\xA0\x81\x41", "\x82\xA0\x81\x41"},  // hiragana and the comma 、 stay
        {"\x88\x81\x40", "\x88\x81@"},             // 0x8881 is one character
        {"\xE0\x81\x40", "\xE0\x81@"},             // 0xE081 is one character
        {"\xE0\x82\x89", "\xE0\x82\x89"},          // 烽 and a stray byte: no ｉ in it
        {"\x82", "\x82"},                          // a lead byte at the end stays
        {"ab\0\x82\x60", "ab"},                    // a zero byte ends the input
    };
    for (const Case &c : cases)
        EXPECT_EQ(Fold(std::string(c.input, strlen(c.input))), c.folded) << c.input;
}

struct EdgeCase {
    const char *name;
    std::string file;
    ReferenceQuery query;
    std::vector<uint64_t> offsets;
};

std::string Padding(size_t length)
{
    return std::string(length, '.');
}

// Compare flag 1 makes the search case-sensitive and flag 2 turns folding off. Offsets are in
// bytes: in the first file ａｂｃ begins at 8 and takes six bytes, so ＡＢＣ follows at 15 after one
// space. Blocks meet at 2047. Padding of 2044 therefore splits the middle full-width letter, at
// 2046 and 2047, and padding of 2046 puts a lead byte last in one block and its second byte first
// in the next.
TEST(MatchBlock, EdgeCases)
{
    std::string fullWidth = Bytes(L"ＡＢＣ");
    EdgeCase cases[] = {
        {"folding and case: ａｂｃ finds ABC, abc and ａｂｃ", Bytes(L"ABC abc ａｂｃ ＡＢＣ AbＣ"),
         Query(L"ａｂｃ", 0), {0, 4, 8, 15, 22}},
        {"no folding: ａｂｃ finds only itself, byte by byte", Bytes(L"ABC abc ａｂｃ ＡＢＣ AbＣ"),
         Query(L"ａｂｃ", 2), {8}},
        {"case-sensitive folding", Bytes(L"ABC abc ａｂｃ ＡＢＣ"), Query(L"ａｂｃ", 1), {4, 8}},
        {"A in ア: only from a character start", "\x83\x41", Query(L"A", 1, 1, 1), {}},
        {"A in ア: from any byte", "\x83\x41", Query(L"A", 1, 1, 2), {1}},
        {"case is folded on a second byte too", "\x83\x61", Query(L"ア", 0), {0}},
        {"across the first block boundary", Padding(2045) + "needle", Query(L"needle", 1), {2045}},
        {"full-width across the boundary", Padding(2044) + fullWidth, Query(L"abc", 0), {2044}},
        {"file that is just the text", Bytes(L"会議"), Query(L"会議", 1), {0}},
        {"file shorter than the window", "nee", Query(L"needle", 0), {}},
        {"at the very end of the file", Padding(4000) + Bytes(L"ＡＢ"), Query(L"ab", 0), {4000}},
        {"tracking over the whole file: the kanji 0x9F41 before a boundary",
         Padding(2046) + "\x9F" "A", Query(L"A", 1), {}},
        {"upper lead range: 烽 in 烽火台", Bytes(L"烽火台"), Query(L"烽", 0), {0}},
        {"upper lead range: 烽b is not 澆", Bytes(L"澆"), Query(L"烽b", 0), {}},
        {"upper lead range, case-sensitive: 烽火", Bytes(L"の烽火"), Query(L"烽火", 1), {2}},
        {"a zero byte ends the folded window", std::string("a\0bc", 4), Query(L"abc", 0), {}},
        {"UTF-16, ignoring case: odd offset not reported", std::string("x") + WideBytes("Ab"),
         Query(L"aB", 0, 2), {}},
        {"UTF-16, case-sensitive: odd offset reported", std::string("x") + WideBytes("Ab"),
         Query(L"Ab", 1, 2), {1}},
        {"UTF-16 even offset ignoring case", WideBytes("xAb"), Query(L"aB", 0, 2), {2}},
        {"both modes: each with its own window", "AB" + WideBytes("AB"), Query(L"AB", 1, 3),
         {0, 2}},
        {"no mode: nothing matches", "abc", Query(L"abc", 0, 0), {}},
    };
    for (const EdgeCase &c : cases)
        EXPECT_EQ(MatchFile(c.file, c.query), c.offsets) << c.name;
}

// Inserts copies of a pattern text, some close to the block boundaries, and a stray byte now
// and then, which puts the character tracking out of step with the text.
std::string WithOccurrences(std::mt19937 &random, std::string file, const std::string &occurrence,
                            bool strayBytes)
{
    std::uniform_int_distribution<int> coin(0, 3);
    // The loop includes zero, so one to four copies go in. Each lands at any byte offset, and may
    // split a character or an earlier copy.
    for (int copy = coin(random); copy >= 0; --copy) {
        size_t at = std::uniform_int_distribution<size_t>(0, file.size())(random);
        // Going back by no more than the copy's own length makes it touch or cross the boundary at
        // 2047. The longest pattern used here, 254 characters of at most two bytes each, is far
        // shorter than 2047 as Shift-JIS, so the offset stays in range.
        if (coin(random) == 0 && file.size() > 2047)
            at = 2047 - std::uniform_int_distribution<size_t>(0, occurrence.size())(random);
        file.insert(at, occurrence);
    }
    static const char kStray[] = {'\x81', '\x9F', '\xE0', '\xFC', '\0', 'a'};
    // About one file in four gets a stray byte, if the caller allows it. A stray lead byte takes
    // the following byte as its second half and can shift the pairing of those after it.
    if (strayBytes && coin(random) == 0) {
        size_t at = std::uniform_int_distribution<size_t>(0, file.size())(random);
        file.insert(at, 1, kStray[std::uniform_int_distribution<int>(0, 5)(random)]);
    }
    return file;
}

std::vector<uint64_t> Sorted(std::vector<uint64_t> offsets)
{
    std::sort(offsets.begin(), offsets.end());
    return offsets;
}

TEST(MatchBlock, AgreesWithTheReferenceOnGeneratedFiles)
{
    // The fixed seed makes each run generate the same files, so a round number in a failure
    // message can be reproduced.
    std::mt19937 random(20020403);
    for (int round = 0; round < 600; ++round) {
        std::vector<std::string> text = RandomCharacters(random, 6000);
        // Now and then a long text, up to the most the diary takes, across the block boundary.
        size_t length = round % 8 == 7 ? std::uniform_int_distribution<size_t>(100, 254)(random)
                                       : std::uniform_int_distribution<size_t>(1, 6)(random);
        std::vector<std::string> pattern = VariedPattern(random, text, length);
        std::string patternBytes = Join(pattern);
        // Every third file holds UTF-16 text. Those of odd rounds get one byte in front, which
        // moves the text to odd offsets, where only a case-sensitive search may report it.
        bool wideFile = round % 3 == 2;
        std::string file;
        if (wideFile) {
            file = WideBytes(Join(text)).substr(0, RandomFileLength(random));
            if (round % 2)
                file.insert(0, 1, 'x'); // the text at odd offsets
            file = WithOccurrences(random, file, WideBytes(patternBytes), false);
        } else {
            std::string joined = Join(text);
            file = WithOccurrences(random, joined.substr(0, RandomFileLength(random)), patternBytes,
                                   true);
        }
        // Each file is searched 24 times: four flag values, three mode values and two start rules.
        // ANSI searches also run over UTF-16 files and the other way round, so chance matches in
        // the wrong encoding must agree too.
        for (uint8_t compareFlags = 0; compareFlags < 4; ++compareFlags)
            for (uint8_t textModes = 1; textModes <= 3; ++textModes)
                for (uint8_t startRule : {1, 2}) {
                    ReferenceQuery query = {patternBytes, FromShiftJis(patternBytes), compareFlags,
                                            textModes, startRule};
                    std::vector<uint64_t> expected = ReferenceAnsiMatches(file, query);
                    std::vector<uint64_t> wide = ReferenceWideMatches(file, query);
                    expected.insert(expected.end(), wide.begin(), wide.end());
                    std::vector<uint64_t> found = MatchFile(file, query);
                    // With both modes on, the expected list holds all ANSI offsets before all
                    // UTF-16 ones, while the found list grows block by block and may mix them.
                    // Sorting removes that difference but keeps duplicates, so an offset that
                    // matches in both modes must appear twice. With a single mode the order itself
                    // is checked.
                    if (textModes == 3) {
                        expected = Sorted(expected);
                        found = Sorted(found);
                    }
                    ASSERT_EQ(found, expected)
                        << "round " << round << " flags " << int(compareFlags) << " modes "
                        << int(textModes) << " start " << int(startRule) << " size " << file.size();
                }
    }
}

TEST(ShiftJisPrefixLength, CutsOnlyBetweenCharacters)
{
    // The literal is split before 'b' because a hexadecimal escape would otherwise take that
    // letter as another digit. The characters begin at 0, 1, 3 and 4.
    std::string text = "a\x88\x9F" "b\xE0\x40";
    const uint8_t *bytes = reinterpret_cast<const uint8_t *>(text.data());
    // The index is the limit. Limits 2 and 5 fall inside a two-byte character and go back to its
    // start, 1 and 4; the others already lie between characters and stay as they are.
    size_t expected[] = {0, 1, 1, 3, 4, 4, 6};
    for (size_t limit = 0; limit <= 6; ++limit)
        EXPECT_EQ(ShiftJisPrefixLength(bytes, text.size(), limit), expected[limit]) << limit;
}

} // namespace
