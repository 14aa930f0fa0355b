#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <vector>

// A plain matcher written straight from the matching rules, over a whole file in memory, and
// generated test texts for comparing the library with it.

struct ReferenceQuery {
    std::string ansi;    // the text in Shift-JIS
    std::wstring wide;   // the same text in UTF-16
    uint8_t compareFlags;
    uint8_t textModes;
    uint8_t startRule;
};

// Offsets of the ANSI matches, then of the UTF-16 matches, each in ascending order.
std::vector<uint64_t> ReferenceAnsiMatches(const std::string &file, const ReferenceQuery &query);
std::vector<uint64_t> ReferenceWideMatches(const std::string &file, const ReferenceQuery &query);

// Random Shift-JIS text of whole characters: ASCII, half-width kana, full-width letters, digits
// and symbols, hiragana, katakana, kanji of both lead ranges, line ends.
std::vector<std::string> RandomCharacters(std::mt19937 &random, size_t count);
std::string Join(const std::vector<std::string> &characters);
// A few characters of text, some turned to their other case or width.
std::vector<std::string> VariedPattern(std::mt19937 &random, const std::vector<std::string> &text,
                                       size_t length);
// Lengths that tend to sit near the 2047-byte block boundaries.
size_t RandomFileLength(std::mt19937 &random);
// The UTF-16LE bytes of Shift-JIS text.
std::string WideBytes(const std::string &shiftJis);
