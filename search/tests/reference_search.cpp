/*
 * Finds matches by trying every offset of a file held in memory, with no blocks and no carried
 * state, so its results can be set against a matcher that reads in pieces. The ANSI search folds
 * pattern and data to half width when asked, then compares byte by byte; the UTF-16 search
 * compares whole units. The second half generates Shift-JIS text as a list of characters, takes
 * patterns from it with changed case or width, and joins the list into bytes. All randomness comes
 * from the caller's generator, so one seed repeats one run.
 */
#include "reference_search.h"
#include "device_testing.h"

#include <cstdint>
#include <map>

namespace {

// The bytes between the two ranges, 0xA1 to 0xDF, are half-width kana and stand alone.
bool Lead(uint8_t byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Only ASCII letters change. Callers apply this to each byte without asking whether it is the
// second half of a character, so 0x8361 equals 0x8341 when case is ignored.
uint8_t Upper(uint8_t byte, bool caseSensitive)
{
    return !caseSensitive && byte >= 'a' && byte <= 'z' ? byte - 0x20 : byte;
}

// The folding table, written out.
const std::map<uint16_t, uint8_t> &FoldTable()
{
    static const std::map<uint16_t, uint8_t> table = [] {
        std::map<uint16_t, uint8_t> entries = {
            {0x8140, 0x20}, {0x8143, ','}, {0x8144, '.'}, {0x8145, 0xA5}, {0x8146, ':'},
            {0x8147, ';'},  {0x8148, '?'}, {0x8149, '!'}, {0x815E, '/'},  {0x8166, '\''},
            {0x8168, '"'},  {0x8169, '('}, {0x816A, ')'}, {0x816D, '['},  {0x816E, ']'},
            {0x817B, '+'},  {0x817C, '-'}, {0x8181, '='}, {0x8183, '<'},  {0x8184, '>'},
            {0x818F, '\\'}, {0x8190, '$'}, {0x8193, '%'}, {0x8194, '#'},  {0x8195, '&'},
            {0x8196, '*'},  {0x8197, '@'}};
        // Digits and capitals share one distance: 0x824F gives 0x30, '0', and 0x8260 gives 0x41,
        // 'A'. Small letters are one further away: 0x8281 gives 0x61, 'a'.
        for (int second = 0x4F; second <= 0x79; ++second)
            entries[0x8200 + second] = static_cast<uint8_t>(second - 0x1F);
        for (int second = 0x81; second <= 0x9A; ++second)
            entries[0x8200 + second] = static_cast<uint8_t>(second - 0x20);
        return entries;
    }();
    return table;
}

// One folded character of bytes at `at`: its folded bytes, and how many input bytes it took.
// A lead byte of either range takes the byte after it, unless that is zero or the end.
std::string FoldOne(const std::string &bytes, size_t at, size_t *taken)
{
    // Reading past the end gives zero, so a lead byte at the end and one before a zero byte are
    // handled alike, as single bytes.
    auto byteAt = [&](size_t index) -> uint8_t {
        return index < bytes.size() ? static_cast<uint8_t>(bytes[index]) : 0;
    };
    uint8_t first = byteAt(at);
    if (Lead(first) && byteAt(at + 1) != 0) {
        *taken = 2;
        uint16_t pair = static_cast<uint16_t>(first << 8 | byteAt(at + 1));
        auto mapped = FoldTable().find(pair);
        return mapped != FoldTable().end() ? std::string(1, static_cast<char>(mapped->second))
                                           : bytes.substr(at, 2);
    }
    *taken = 1;
    return std::string(1, static_cast<char>(first));
}

// Folding of the bytes from `from`, at most limit of them, up to a zero byte or the end, and
// no further than the first `enough` folded bytes.
std::string Fold(const std::string &bytes, size_t from, size_t limit, size_t enough)
{
    std::string folded;
    // The limit counts input bytes and is tested before a character is taken, so a pair that
    // begins on the last allowed byte is still taken whole. In the same way the result can be one
    // byte longer than `enough` when it ends in a pair that does not fold.
    for (size_t at = from; at - from < limit && at < bytes.size() && bytes[at] != 0 &&
                           folded.size() < enough;) {
        size_t taken;
        folded += FoldOne(bytes, at, &taken);
        at += taken;
    }
    return folded;
}

} // namespace

std::vector<uint64_t> ReferenceAnsiMatches(const std::string &file, const ReferenceQuery &query)
{
    std::vector<uint64_t> found;
    if (!(query.textModes & 1) || query.ansi.empty())
        return found;
    bool caseSensitive = query.compareFlags & 1;
    bool fold = !(query.compareFlags & 2);
    std::string pattern = fold ? Fold(query.ansi, 0, query.ansi.size(), SIZE_MAX) : query.ansi;
    size_t window = pattern.size();
    // Marks the bytes that are the second half of a character, counted from the start of the file.
    // For 0x83 0x41 the entries are false, true. A second byte never opens a new pair, even if its
    // value is a lead byte. Unlike in FoldOne, a zero after a lead byte counts as its second byte.
    // The extra entry takes the mark of a lead byte at the very end.
    std::vector<bool> second(file.size() + 1, false);
    for (size_t at = 0; at < file.size(); ++at)
        second[at + 1] = !second[at] && Lead(static_cast<uint8_t>(file[at]));
    // Folding never makes text longer, so a start with fewer than window bytes left cannot match.
    // Adding on the left also avoids an unsigned underflow for files shorter than the window.
    for (size_t at = 0; at + window <= file.size(); ++at) {
        // Start rule 2 accepts any byte; the other rules accept only the first byte of a
        // character.
        if (query.startRule != 2 && second[at])
            continue;
        auto same = [&](char data, char wanted) {
            return Upper(static_cast<uint8_t>(data), caseSensitive) ==
                   Upper(static_cast<uint8_t>(wanted), caseSensitive);
        };
        // A first folded character that differs already decides most positions.
        if (fold && !same(Fold(file, at, 2, 1)[0], pattern[0]))
            continue;
        // Each pattern byte may stand for a full-width character of two bytes in the file, hence
        // twice the length: "abc" must be able to read the six bytes of ａｂｃ. Without folding, the
        // raw bytes are compared and a zero byte has no special meaning.
        std::string data = fold ? Fold(file, at, 2 * query.ansi.size(), window)
                                : file.substr(at, window);
        // Too few folded bytes means the end or a zero byte came first. One byte too many is
        // allowed, and only the first window bytes are compared.
        bool equal = data.size() >= window;
        for (size_t index = 0; equal && index < window; ++index)
            equal = same(data[index], pattern[index]);
        if (equal)
            found.push_back(at);
    }
    return found;
}

std::vector<uint64_t> ReferenceWideMatches(const std::string &file, const ReferenceQuery &query)
{
    std::vector<uint64_t> found;
    if (!(query.textModes & 2) || query.wide.empty())
        return found;
    bool caseSensitive = query.compareFlags & 1;
    size_t window = 2 * query.wide.size();
    for (size_t at = 0; at + window <= file.size(); ++at) {
        // When case is ignored, only even offsets count; a case-sensitive search takes odd ones as
        // well. Neither the start rule nor the folding flag is used for UTF-16.
        if (!caseSensitive && at % 2 == 1)
            continue;
        bool equal = true;
        for (size_t index = 0; equal && index < query.wide.size(); ++index) {
            // The low byte comes first, as in UTF-16LE.
            uint16_t unit = static_cast<uint8_t>(file[at + 2 * index]) |
                            static_cast<uint8_t>(file[at + 2 * index + 1]) << 8;
            uint16_t wanted = static_cast<uint16_t>(query.wide[index]);
            auto upper = [&](uint16_t value) -> uint16_t {
                return !caseSensitive && value >= 'a' && value <= 'z' ? value - 0x20 : value;
            };
            equal = upper(unit) == upper(wanted);
        }
        if (equal)
            found.push_back(at);
    }
    return found;
}

namespace {

std::string Pair(int lead, int second)
{
    return {static_cast<char>(lead), static_cast<char>(second)};
}

int Pick(std::mt19937 &random, int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(random);
}

std::string RandomCharacter(std::mt19937 &random)
{
    static const char kSymbols[] = "Aa,.:;?!/'\"()[]+-=<>\\$%#&*@ 0123456789";
    static const int kFullWidthSymbols[] = {0x40, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49,
                                            0x5E, 0x66, 0x68, 0x69, 0x6A, 0x6D, 0x6E, 0x7B,
                                            0x7C, 0x81, 0x83, 0x84, 0x8F, 0x90, 0x93, 0x97};
    switch (Pick(random, 0, 11)) {
    case 0:
    case 1:
        return std::string(1, static_cast<char>(Pick(random, 0, 1) ? Pick(random, 'a', 'e') : Pick(random, 'A', 'E')));
    case 2:
        // Pick includes its upper bound, so 2 is taken off to leave out the terminating zero.
        return std::string(1, kSymbols[Pick(random, 0, sizeof(kSymbols) - 2)]);
    case 3:
        return std::string(1, static_cast<char>(Pick(random, 0xA1, 0xDF))); // half-width kana
    case 4: // full-width capitals, small letters and digits
        return Pair(0x82, Pick(random, 0, 2) == 0 ? Pick(random, 0x60, 0x64)
                          : Pick(random, 0, 1) ? Pick(random, 0x81, 0x85) : Pick(random, 0x4F, 0x52));
    case 5:
        return Pair(0x81, kFullWidthSymbols[Pick(random, 0, std::size(kFullWidthSymbols) - 1)]);
    case 6:
        return Pair(0x82, Pick(random, 0x9F, 0xA8)); // hiragana
    case 7:
        // The two second bytes differ by 0x20, the distance between ASCII cases, so pairs such as
        // 0x8341 and 0x8361 appear that match only when case is ignored.
        return Pair(0x83, Pick(random, 0x40, 0x48) + Pick(random, 0, 1) * 0x20); // katakana, ア and ャ
    case 8: { // kanji whose second byte is often a lead byte too
        int second = Pick(random, 0, 1) ? Pick(random, 0x81, 0x9F) : Pick(random, 0x40, 0x7E);
        return Pair(Pick(random, 0x89, 0x9F), second);
    }
    case 9:
        return Pair(Pick(random, 0xE0, 0xEA), Pick(random, 0x40, 0x9F)); // upper lead range
    case 10:
        return "\r\n";
    default:
        return Pair(0x89, 0xEF); // 会
    }
}

} // namespace

std::vector<std::string> RandomCharacters(std::mt19937 &random, size_t count)
{
    std::vector<std::string> characters;
    for (size_t index = 0; index < count; ++index) {
        std::string character = RandomCharacter(random);
        if (character.size() == 2 && character[1] == 0x7F)
            character = "x"; // no character has this second byte
        characters.push_back(character);
    }
    return characters;
}

std::string Join(const std::vector<std::string> &characters)
{
    std::string text;
    for (const std::string &character : characters)
        text += character;
    return text;
}

std::vector<std::string> VariedPattern(std::mt19937 &random, const std::vector<std::string> &text,
                                       size_t length)
{
    // Length counts characters, not bytes, and must not exceed text.size(), or the unsigned
    // subtraction wraps around.
    size_t start = std::uniform_int_distribution<size_t>(0, text.size() - length)(random);
    std::vector<std::string> pattern(text.begin() + start, text.begin() + start + length);
    for (std::string &character : pattern) {
        // About one character in three is considered for a change.
        if (Pick(random, 0, 2) != 0)
            continue;
        uint8_t first = static_cast<uint8_t>(character[0]);
        // Letters turn to the other case or to full width in the same case: 'A', 0x41, becomes 'a'
        // or 0x8260, and 'a', 0x61, becomes 'A' or 0x8281. Full-width letters and digits go back
        // to ASCII; the bound 0x9A keeps hiragana out.
        if (character.size() == 1 && first >= 'A' && first <= 'Z')
            character = Pick(random, 0, 1) ? std::string(1, static_cast<char>(first + 0x20))
                                           : Pair(0x82, first + 0x1F);
        else if (character.size() == 1 && first >= 'a' && first <= 'z')
            character = Pick(random, 0, 1) ? std::string(1, static_cast<char>(first - 0x20))
                                           : Pair(0x82, first + 0x20);
        else if (character.size() == 2 && first == 0x82 && static_cast<uint8_t>(character[1]) <= 0x9A)
            character = std::string(1, static_cast<char>(static_cast<uint8_t>(character[1]) -
                                                         (static_cast<uint8_t>(character[1]) >= 0x81 ? 0x20 : 0x1F)));
    }
    return pattern;
}

size_t RandomFileLength(std::mt19937 &random)
{
    // The ranges are 0 to 40, 2017 to 2077, 3494 to 4094 and 0 to 7000 bytes, so the short files
    // include empty ones.
    switch (Pick(random, 0, 3)) {
    case 0:
        return static_cast<size_t>(Pick(random, 0, 40));
    case 1:
        return static_cast<size_t>(2047 + Pick(random, -30, 30));
    case 2:
        return static_cast<size_t>(2 * 2047 - Pick(random, 0, 600));
    default:
        return static_cast<size_t>(Pick(random, 0, 7000));
    }
}

std::string WideBytes(const std::string &shiftJis)
{
    std::wstring wide = FromShiftJis(shiftJis);
    std::string bytes;
    for (wchar_t unit : wide) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}
