#include "text_match.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <immintrin.h>

namespace {

// The flags of SearchOptions, which this file knows without Win32.
constexpr uint8_t kCaseSensitive = 0x01;
constexpr uint8_t kNoFullWidthFold = 0x02;
constexpr uint8_t kAnsiMode = 0x01;
constexpr uint8_t kWideMode = 0x02;
constexpr uint8_t kAnyByteStart = 2;

// Shift-JIS lead bytes: the character tracking over a file and the folding know both ranges,
// so the second byte of a kanji is never folded as if it began a character.
constexpr bool IsShiftJisLead(uint8_t byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

struct PairFold {
    uint8_t second;
    uint8_t folded;
};

// Full-width symbols with lead byte 0x81 and the single byte each stands for.
constexpr PairFold kSymbolFolds[] = {
    {0x40, 0x20}, {0x43, ','}, {0x44, '.'}, {0x45, 0xA5}, {0x46, ':'}, {0x47, ';'},
    {0x48, '?'},  {0x49, '!'}, {0x5E, '/'}, {0x66, '\''}, {0x68, '"'}, {0x69, '('},
    {0x6A, ')'},  {0x6D, '['}, {0x6E, ']'}, {0x7B, '+'},  {0x7C, '-'}, {0x81, '='},
    {0x83, '<'},  {0x84, '>'}, {0x8F, '\\'}, {0x90, '$'}, {0x93, '%'}, {0x94, '#'},
    {0x95, '&'},  {0x96, '*'}, {0x97, '@'},
};

// Folded byte of each two-byte character with lead 0x81 or 0x82; 0 when it stays as it is.
constexpr std::array<std::array<uint8_t, 256>, 2> kPairFolds = [] {
    std::array<std::array<uint8_t, 256>, 2> folds{};
    for (const PairFold &fold : kSymbolFolds)
        folds[0][fold.second] = fold.folded;
    for (int second = 0x4F; second <= 0x79; ++second) // digits and capitals
        folds[1][second] = static_cast<uint8_t>(second - 0x1F);
    for (int second = 0x81; second <= 0x9A; ++second) // small letters
        folds[1][second] = static_cast<uint8_t>(second - 0x20);
    return folds;
}();

uint8_t FoldedPair(uint8_t lead, uint8_t second)
{
    return lead <= 0x82 ? kPairFolds[lead - 0x81][second] : 0;
}

// Counts a-z as A-Z when case is ignored.
uint16_t FoldCase(uint16_t unit, bool caseSensitive)
{
    return !caseSensitive && unit >= 0x61 && unit <= 0x7A ? static_cast<uint16_t>(unit - 0x20)
                                                          : unit;
}

// Fills a filter's slots with the given bytes, repeating the last one; returns how many slots
// the scan compares: 1, 2 or 4.
template <size_t N>
uint8_t FillSlots(uint8_t (&slots)[N], const uint8_t *bytes, size_t count)
{
    size_t last = count > 0 ? count - 1 : 0;
    for (size_t slot = 0; slot < N; ++slot)
        slots[slot] = bytes[slot < count ? slot : last];
    return static_cast<uint8_t>(count <= 1 ? 1 : count <= 2 ? 2 : 4);
}

// Data bytes that count as the compared byte target.
size_t BytesCountingAs(const uint8_t *caseMap, uint8_t target, uint8_t *bytes)
{
    size_t count = 0;
    for (int byte = 1; byte < 256; ++byte)
        if (caseMap[byte] == target)
            bytes[count++] = static_cast<uint8_t>(byte);
    return count;
}

// With folding, a data window's first folded byte comes from its first byte itself or, for the
// leads 0x81 and 0x82, from a folded pair; so at most four first bytes (target, its other case,
// 0x81, 0x82) can give it.
size_t FoldedFirstBytes(const uint8_t *caseMap, uint8_t target, uint8_t *bytes)
{
    size_t count = 0;
    for (int byte = 1; byte < 256; ++byte) {
        bool gives = caseMap[byte] == target;
        bool folds = byte == 0x81 || byte == 0x82;
        for (int second = 1; !gives && folds && second < 256; ++second) {
            uint8_t folded = FoldedPair(static_cast<uint8_t>(byte), static_cast<uint8_t>(second));
            gives = folded != 0 && caseMap[folded] == target;
        }
        if (gives)
            bytes[count++] = static_cast<uint8_t>(byte);
    }
    return count;
}

void PrepareAnsi(AnsiPattern *pattern, const uint8_t *ansi, size_t length, uint8_t compareFlags,
                 uint8_t startRule)
{
    bool caseSensitive = (compareFlags & kCaseSensitive) != 0;
    for (int byte = 0; byte < 256; ++byte)
        pattern->caseMap[byte] = static_cast<uint8_t>(FoldCase(static_cast<uint16_t>(byte), caseSensitive));
    pattern->fold = (compareFlags & kNoFullWidthFold) == 0;
    pattern->anyStart = startRule == kAnyByteStart;

    uint8_t raw[kMaxAnsiPatternBytes + 1] = {};
    memcpy(raw, ansi, length);
    if (pattern->fold) {
        pattern->length = FoldFullWidth(raw, length, pattern->bytes);
        pattern->reach = 2 * pattern->length; // a folded byte takes at most two data bytes
    } else {
        memcpy(pattern->bytes, raw, length + 1);
        pattern->length = length;
        pattern->reach = length;
    }
    for (size_t index = 0; index < pattern->length; ++index)
        pattern->bytes[index] = pattern->caseMap[pattern->bytes[index]];

    StartFilter &filter = pattern->filter;
    uint8_t bytes[256];
    size_t count = pattern->fold ? FoldedFirstBytes(pattern->caseMap, pattern->bytes[0], bytes)
                                 : BytesCountingAs(pattern->caseMap, pattern->bytes[0], bytes);
    filter.firstCount = FillSlots(filter.first, bytes, count);
    // The second data byte is fixed when it is compared as it stands: always without folding,
    // and with folding when the first character is a pair that stays unfolded.
    filter.secondCount = 0;
    if (pattern->length >= 2 && (!pattern->fold || IsShiftJisLead(pattern->bytes[0])))
        filter.secondCount = FillSlots(
            filter.second, bytes, BytesCountingAs(pattern->caseMap, pattern->bytes[1], bytes));
}

void PrepareWide(WidePattern *pattern, const uint16_t *wide, size_t count, uint8_t compareFlags)
{
    pattern->caseSensitive = (compareFlags & kCaseSensitive) != 0;
    pattern->count = count;
    pattern->length = 2 * count;
    for (size_t index = 0; index < count; ++index)
        pattern->units[index] = FoldCase(wide[index], pattern->caseSensitive);
    uint16_t first = pattern->units[0];
    uint8_t low[2] = {static_cast<uint8_t>(first), static_cast<uint8_t>(first)};
    if (!pattern->caseSensitive && first >= 0x41 && first <= 0x5A)
        low[1] = static_cast<uint8_t>(first + 0x20);
    uint8_t high = static_cast<uint8_t>(first >> 8);
    pattern->filter.firstCount = FillSlots(pattern->filter.first, low, low[0] == low[1] ? 1 : 2);
    pattern->filter.secondCount = FillSlots(pattern->filter.second, &high, 1);
}

bool PassesFilter(const StartFilter &filter, const uint8_t *at)
{
    auto inSlots = [](const uint8_t *slots, size_t count, uint8_t byte) {
        for (size_t slot = 0; slot < count; ++slot)
            if (slots[slot] == byte)
                return true;
        return false;
    };
    return inSlots(filter.first, filter.firstCount, at[0]) &&
           (filter.secondCount == 0 || inSlots(filter.second, filter.secondCount, at[1]));
}

// Any of kFirst bytes at a position, and with kSecond > 0 any of kSecond bytes after it, for
// 16 positions at once.
template <int kFirst, int kSecond>
unsigned CandidateMask(const uint8_t *at, const __m128i (&first)[4], const __m128i (&second)[2])
{
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at));
    __m128i hits = _mm_cmpeq_epi8(bytes, first[0]);
    for (int slot = 1; slot < kFirst; ++slot)
        hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, first[slot]));
    if constexpr (kSecond > 0) {
        __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i *>(at + 1));
        __m128i nextHits = _mm_cmpeq_epi8(next, second[0]);
        if constexpr (kSecond > 1)
            nextHits = _mm_or_si128(nextHits, _mm_cmpeq_epi8(next, second[1]));
        hits = _mm_and_si128(hits, nextHits);
    }
    return static_cast<unsigned>(_mm_movemask_epi8(hits));
}

// As CandidateMask, for 32 positions where the processor has AVX2: a byte of 0xFF for each
// position that passes.
template <int kFirst, int kSecond>
__attribute__((target("avx2"))) __m256i WideCandidateHits(const uint8_t *at,
                                                          const __m256i (&first)[4],
                                                          const __m256i (&second)[2])
{
    __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(at));
    __m256i hits = _mm256_cmpeq_epi8(bytes, first[0]);
    for (int slot = 1; slot < kFirst; ++slot)
        hits = _mm256_or_si256(hits, _mm256_cmpeq_epi8(bytes, first[slot]));
    if constexpr (kSecond > 0) {
        __m256i next = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(at + 1));
        __m256i nextHits = _mm256_cmpeq_epi8(next, second[0]);
        if constexpr (kSecond > 1)
            nextHits = _mm256_or_si256(nextHits, _mm256_cmpeq_epi8(next, second[1]));
        hits = _mm256_and_si256(hits, nextHits);
    }
    return hits;
}

// The first piece of 64 positions from `at` that may hold a candidate, with AVX2; reads no
// further than data[end].
template <int kFirst, int kSecond>
__attribute__((target("avx2"))) size_t SkipPiecesWide(const uint8_t *data, size_t at, size_t end,
                                                      const StartFilter &filter)
{
    __m256i first[4];
    __m256i second[2];
    for (int slot = 0; slot < 4; ++slot)
        first[slot] = _mm256_set1_epi8(static_cast<char>(filter.first[slot]));
    for (int slot = 0; slot < 2; ++slot)
        second[slot] = _mm256_set1_epi8(static_cast<char>(filter.second[slot]));
    for (; at + 64 <= end; at += 64) {
        __m256i low = WideCandidateHits<kFirst, kSecond>(data + at, first, second);
        __m256i high = WideCandidateHits<kFirst, kSecond>(data + at + 32, first, second);
        __m256i hits = _mm256_or_si256(low, high);
        if (!_mm256_testz_si256(hits, hits))
            break;
    }
    return at;
}

const bool hasAvx2 = [] {
    __builtin_cpu_init(); // this runs before main
    return __builtin_cpu_supports("avx2") != 0;
}();

template <int kFirst, int kSecond>
size_t FindCandidateWith(const uint8_t *data, size_t from, size_t end, const StartFilter &filter)
{
    __m128i first[4];
    __m128i second[2];
    for (int slot = 0; slot < 4; ++slot)
        first[slot] = _mm_set1_epi8(static_cast<char>(filter.first[slot]));
    for (int slot = 0; slot < 2; ++slot)
        second[slot] = _mm_set1_epi8(static_cast<char>(filter.second[slot]));
    // Candidates are rare: with AVX2, 64 positions are let through by one test, and only a
    // piece that holds one is looked into 16 positions at a time.
    size_t at = hasAvx2 ? SkipPiecesWide<kFirst, kSecond>(data, from, end, filter) : from;
    for (; at + 16 <= end; at += 16)
        if (unsigned mask = CandidateMask<kFirst, kSecond>(data + at, first, second))
            return at + static_cast<size_t>(__builtin_ctz(mask));
    if (at < end && end >= 16) {
        // The last positions, as the end of the 16 that end at `end`.
        unsigned mask = CandidateMask<kFirst, kSecond>(data + end - 16, first, second);
        mask >>= at - (end - 16);
        return mask ? at + static_cast<size_t>(__builtin_ctz(mask)) : end;
    }
    for (; at < end; ++at)
        if (PassesFilter(filter, data + at))
            return at;
    return end;
}

// The first position from `from` below `end` that passes the filter, or end; 64 positions at a
// time, comparing with as few distinct bytes as the filter has. Reads no further than data[end].
size_t FindCandidate(const uint8_t *data, size_t from, size_t end, const StartFilter &filter)
{
    switch (filter.firstCount * 3 + filter.secondCount) {
    case 1 * 3 + 0: return FindCandidateWith<1, 0>(data, from, end, filter);
    case 1 * 3 + 1: return FindCandidateWith<1, 1>(data, from, end, filter);
    case 1 * 3 + 2: return FindCandidateWith<1, 2>(data, from, end, filter);
    case 2 * 3 + 0: return FindCandidateWith<2, 0>(data, from, end, filter);
    case 2 * 3 + 1: return FindCandidateWith<2, 1>(data, from, end, filter);
    case 2 * 3 + 2: return FindCandidateWith<2, 2>(data, from, end, filter);
    case 4 * 3 + 0: return FindCandidateWith<4, 0>(data, from, end, filter);
    case 4 * 3 + 1: return FindCandidateWith<4, 1>(data, from, end, filter);
    default: return FindCandidateWith<4, 2>(data, from, end, filter);
    }
}

// Compares the data from window on with the pattern, folding the data only as far as needed.
bool AnsiMatchesAt(const AnsiPattern &pattern, const uint8_t *window)
{
    const uint8_t *expected = pattern.bytes;
    const uint8_t *caseMap = pattern.caseMap;
    size_t length = pattern.length;
    if (!pattern.fold) {
        for (size_t index = 0; index < length; ++index)
            if (caseMap[window[index]] != expected[index])
                return false;
        return true;
    }
    size_t taken = 0;
    for (size_t index = 0; index < length;) {
        uint8_t byte = window[taken];
        if (byte == 0)
            return false; // the folded window ends here
        if (IsShiftJisLead(byte) && window[taken + 1] != 0) {
            uint8_t second = window[taken + 1];
            taken += 2;
            if (uint8_t folded = FoldedPair(byte, second)) {
                if (caseMap[folded] != expected[index++])
                    return false;
                continue;
            }
            if (caseMap[byte] != expected[index++])
                return false;
            if (index == length)
                return true;
            if (caseMap[second] != expected[index++])
                return false;
            continue;
        }
        ++taken;
        if (caseMap[byte] != expected[index++])
            return false;
    }
    return true;
}

bool WideMatchesAt(const WidePattern &pattern, const uint8_t *window)
{
    for (size_t index = 0; index < pattern.count; ++index) {
        uint16_t unit = static_cast<uint16_t>(window[2 * index] | window[2 * index + 1] << 8);
        if (FoldCase(unit, pattern.caseSensitive) != pattern.units[index])
            return false;
    }
    return true;
}

// Whether data[at] is the second byte of a two-byte character. A byte that is no lead byte
// ends a character, so the run of lead bytes right before `at` decides by its length; the walk
// back never passes the last position whose answer is known, which keeps the cost linear.
bool IsSecondByte(FileMatcher *matcher, const uint8_t *data, size_t at)
{
    size_t known = static_cast<size_t>(matcher->knownOffset - matcher->base);
    size_t start = at;
    while (start > known && IsShiftJisLead(data[start - 1]))
        --start;
    bool second = start > known ? ((at - start) & 1) != 0
                                : matcher->knownSecond != (((at - known) & 1) != 0);
    matcher->knownOffset = matcher->base + at;
    matcher->knownSecond = second;
    return second;
}

// Number of positions from 0 that have `needed` bytes in a block of size bytes.
size_t PositionsWithin(size_t size, size_t needed)
{
    return size >= needed ? size - needed + 1 : 0;
}

void MatchAnsi(FileMatcher *matcher, const uint8_t *data, size_t size, bool endOfFile,
               BlockMatches *found)
{
    const AnsiPattern &pattern = matcher->patterns->ansi;
    size_t end = PositionsWithin(size, endOfFile ? pattern.length : pattern.reach);
    size_t at = static_cast<size_t>(matcher->nextAnsi - matcher->base);
    if (at >= end)
        return;
    for (; (at = FindCandidate(data, at, end, pattern.filter)) < end; ++at) {
        if (!pattern.anyStart && IsSecondByte(matcher, data, at))
            continue;
        if (AnsiMatchesAt(pattern, data + at))
            found->offsets[found->count++] = matcher->base + at;
    }
    matcher->nextAnsi = matcher->base + end;
    if (!pattern.anyStart)
        IsSecondByte(matcher, data, end); // carries the character tracking into the next block
}

void MatchWide(FileMatcher *matcher, const uint8_t *data, size_t size, BlockMatches *found)
{
    const WidePattern &pattern = matcher->patterns->wide;
    size_t end = PositionsWithin(size, pattern.length);
    size_t at = static_cast<size_t>(matcher->nextWide - matcher->base);
    if (at >= end)
        return;
    for (; (at = FindCandidate(data, at, end, pattern.filter)) < end; ++at) {
        uint64_t offset = matcher->base + at;
        if (!pattern.caseSensitive && (offset & 1) != 0)
            continue; // ignoring case, a match starts only on an even offset
        if (WideMatchesAt(pattern, data + at))
            found->offsets[found->count++] = offset;
    }
    matcher->nextWide = matcher->base + end;
}

} // namespace

size_t FoldFullWidth(const uint8_t *input, size_t limit, uint8_t *output)
{
    size_t taken = 0;
    size_t written = 0;
    while (taken < limit && input[taken] != 0) {
        uint8_t byte = input[taken];
        if (IsShiftJisLead(byte) && input[taken + 1] != 0) {
            uint8_t second = input[taken + 1];
            taken += 2;
            if (uint8_t folded = FoldedPair(byte, second)) {
                output[written++] = folded;
            } else {
                output[written++] = byte;
                output[written++] = second;
            }
        } else {
            output[written++] = byte;
            ++taken;
        }
    }
    output[written] = 0;
    return written;
}

void PrepareSearchPatterns(SearchPatterns *patterns, const uint8_t *ansi, size_t ansiLength,
                           const uint16_t *wide, size_t wideCount, uint8_t compareFlags,
                           uint8_t textModes, uint8_t startRule)
{
    ansiLength = std::min(ansiLength, kMaxAnsiPatternBytes); // what the pattern buffers hold
    wideCount = std::min(wideCount, kMaxWidePatternUnits);
    patterns->ansiOn = (textModes & kAnsiMode) != 0 && ansiLength > 0;
    patterns->wideOn = (textModes & kWideMode) != 0 && wideCount > 0;
    if (patterns->ansiOn)
        PrepareAnsi(&patterns->ansi, ansi, ansiLength, compareFlags, startRule);
    if (patterns->wideOn)
        PrepareWide(&patterns->wide, wide, wideCount, compareFlags);
}

void BeginFileMatch(FileMatcher *matcher, const SearchPatterns *patterns)
{
    *matcher = FileMatcher{};
    matcher->patterns = patterns;
}

size_t MatchBlock(FileMatcher *matcher, const uint8_t *data, size_t size, bool endOfFile,
                  BlockMatches *found)
{
    const SearchPatterns &patterns = *matcher->patterns;
    found->count = 0;
    uint64_t blockEnd = matcher->base + size;
    uint64_t keepFrom = blockEnd;
    if (patterns.ansiOn) {
        MatchAnsi(matcher, data, size, endOfFile, found);
        keepFrom = matcher->nextAnsi < keepFrom ? matcher->nextAnsi : keepFrom;
    }
    if (patterns.wideOn) {
        MatchWide(matcher, data, size, found);
        keepFrom = matcher->nextWide < keepFrom ? matcher->nextWide : keepFrom;
    }
    size_t keep = static_cast<size_t>(blockEnd - keepFrom);
    matcher->base = keepFrom;
    return keep;
}

size_t ShiftJisPrefixLength(const uint8_t *text, size_t length, size_t limit)
{
    size_t boundary = 0;
    for (size_t at = 0; at < length;) {
        size_t next = at + (IsShiftJisLead(text[at]) && at + 1 < length ? 2 : 1);
        if (next > limit)
            break;
        boundary = at = next;
    }
    return boundary;
}
