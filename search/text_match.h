#pragma once
#include <cstddef>
#include <cstdint>

// Matching of one search text against a file's bytes, block by block. Plain functions over
// bytes and UTF-16 units: nothing here touches Win32.

constexpr size_t kMaxWidePatternUnits = 255;
// The whole text in Shift-JIS: at most two bytes a character.
constexpr size_t kMaxAnsiPatternBytes = 2 * kMaxWidePatternUnits;
constexpr size_t kFileBufferBytes = 2048;                // one byte of it ends the data with zero
constexpr size_t kBlockDataBytes = kFileBufferBytes - 1; // data bytes per block

// Copies input to output (which ends with a zero byte) up to a zero byte or until limit bytes
// are taken, replacing the full-width forms of ASCII symbols, digits and letters by their
// single-byte forms. Both lead ranges (0x81-0x9F, 0xE0-0xFC) start a two-byte character; one
// whose first byte is within the limit is taken whole. Returns the output length.
size_t FoldFullWidth(const uint8_t *input, size_t limit, uint8_t *output);

// The bytes a match may start with: the byte at a position must be one of the firstCount bytes
// of first[] and, when secondCount is not 0, the byte after it one of those of second[]. Lets
// the scan skip 16 bytes at a time.
struct StartFilter {
    uint8_t first[4];
    uint8_t second[2];
    uint8_t firstCount;  // 1, 2 or 4 (the last byte repeated)
    uint8_t secondCount; // 0, 1 or 2
};

struct AnsiPattern {
    uint8_t bytes[kMaxAnsiPatternBytes + 1]; // as compared: folded, and upper case when ignoring case
    size_t length;                           // window length: bytes every match covers
    size_t reach;                            // bytes from a position that deciding it may read
    uint8_t caseMap[256];                    // what each data byte counts as
    bool fold;
    bool anyStart; // a match may start on the second byte of a character
    StartFilter filter;
};

struct WidePattern {
    uint16_t units[kMaxWidePatternUnits];    // as compared
    size_t count;
    size_t length; // window length in bytes
    bool caseSensitive;
    StartFilter filter;
};

struct SearchPatterns {
    bool ansiOn;
    bool wideOn;
    AnsiPattern ansi;
    WidePattern wide;
};

// ansi: the text in the ANSI code page (at most kMaxAnsiPatternBytes); wide: its UTF-16 units
// (at most kMaxWidePatternUnits). Flags as in SearchOptions. An empty text matches nothing.
void PrepareSearchPatterns(SearchPatterns *patterns, const uint8_t *ansi, size_t ansiLength,
                           const uint16_t *wide, size_t wideCount, uint8_t compareFlags,
                           uint8_t textModes, uint8_t startRule);

// Matches found in one block, file offsets in the order found.
struct BlockMatches {
    size_t count;
    uint64_t offsets[2 * kBlockDataBytes];
};

// Where one file's scan stands between blocks.
struct FileMatcher {
    const SearchPatterns *patterns;
    uint64_t base;        // file offset of the block's first byte
    uint64_t nextAnsi;    // first file offset not yet tested, per mode
    uint64_t nextWide;
    uint64_t knownOffset; // an offset whose Shift-JIS position is known: on a second byte or not
    bool knownSecond;
};

void BeginFileMatch(FileMatcher *matcher, const SearchPatterns *patterns);

// Tests, once each and in order, every untested position of the block whose comparison lies
// wholly inside the data; at the end of the file, every remaining position with a whole window.
// data[size] must be zero at the end of the file; before it, no test looks past the block's data.
// found receives the ANSI matches of the block, then the UTF-16 ones.
// Returns how many bytes at the end of the block the next block must begin with.
size_t MatchBlock(FileMatcher *matcher, const uint8_t *data, size_t size, bool endOfFile,
                  BlockMatches *found);

// Length of the longest prefix of text, at most limit bytes, that ends on a Shift-JIS
// character boundary.
size_t ShiftJisPrefixLength(const uint8_t *text, size_t length, size_t limit);
