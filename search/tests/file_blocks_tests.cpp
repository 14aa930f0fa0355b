#include "block_feed.h"
#include "file_blocks.h"
#include "reference_search.h"
#include "device_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using BlockOffsets = std::vector<std::vector<uint64_t>>;

// A file in memory whose reads give a random number of bytes, as a pipe or a network share may.
struct UnevenReads {
    const std::string *file;
    size_t read;
    std::mt19937 *random;
};

bool ReadUnevenly(void *source, uint8_t *into, size_t room, size_t *got)
{
    auto *reads = static_cast<UnevenReads *>(source);
    size_t most = std::uniform_int_distribution<size_t>(1, 3 * kReadBytes)(*reads->random);
    *got = std::min({room, most, reads->file->size() - reads->read});
    memcpy(into, reads->file->data() + reads->read, *got);
    reads->read += *got;
    return true;
}

// The buffer starts out full of staleByte, as earlier files may leave it.
BlockOffsets FromLargeReads(const std::string &file, const SearchPatterns &patterns,
                            std::mt19937 &random, uint8_t staleByte = 0)
{
    static uint8_t buffer[kReadBufferBytes];
    memset(buffer, staleByte, sizeof(buffer));
    static BlockMatches found;
    UnevenReads reads = {&file, 0, &random};
    FileMatcher matcher;
    BeginFileMatch(&matcher, &patterns);
    FileBlocks blocks;
    BeginFileBlocks(&blocks, buffer);
    BlockOffsets offsets;
    for (size_t keep = 0;;) {
        BlockStep step = NextFileBlock(&blocks, keep, ReadUnevenly, &reads);
        EXPECT_NE(step, BlockStep::ReadFailed);
        bool last = step != BlockStep::Block;
        keep = MatchBlock(&matcher, blocks.buffer + blocks.start, blocks.size, last, &found);
        offsets.emplace_back(found.offsets, found.offsets + found.count);
        if (last)
            return offsets;
    }
}

// Block by block, as reads of one block each cut the file.
BlockOffsets FromBlockReads(const std::string &file, const SearchPatterns &patterns)
{
    BlockOffsets offsets;
    MatchInBlocks(file, patterns, [&](const BlockMatches &found) {
        offsets.emplace_back(found.offsets, found.offsets + found.count);
    });
    return offsets;
}

SearchPatterns AnsiPatterns(const std::string &text, uint8_t compareFlags)
{
    SearchPatterns patterns;
    PrepareSearchPatterns(&patterns, reinterpret_cast<const uint8_t *>(text.data()), text.size(),
                          nullptr, 0, compareFlags, 1, 1);
    return patterns;
}

// A folded window at the end of the file ends there, whatever the buffer held behind it.
TEST(FileBlocks, TheLastBlockEndsWithTheFile)
{
    std::mt19937 random(1);
    SearchPatterns patterns = AnsiPatterns("abc", 0);
    std::string fullWidth = ToShiftJis(L"ａｂ");
    EXPECT_EQ(FromLargeReads(fullWidth, patterns, random, 'c'), (BlockOffsets{{}, {}}));
    EXPECT_EQ(FromLargeReads(fullWidth + "c", patterns, random, 'c'), (BlockOffsets{{}, {0}}));
}

// Lengths around the ends of the large reads, of the blocks, and of nothing in particular.
size_t LargeFileLength(std::mt19937 &random)
{
    auto pick = [&](size_t low, size_t high) {
        return std::uniform_int_distribution<size_t>(low, high)(random);
    };
    switch (pick(0, 3)) {
    case 0:
        return pick(1, 3) * kReadBytes + pick(0, 40) - 20;
    case 1:
        return pick(30, 100) * kBlockDataBytes + pick(0, 40) - 20;
    case 2:
        return pick(0, 3000);
    default:
        return pick(0, 4 * kReadBytes);
    }
}

// The same blocks, so the same matches in the same order, both modes interleaved, whatever the
// reads return; copies of the text sit across the ends of the large reads.
TEST(FileBlocks, GiveTheBlocksOfReadsOfOneBlockWhateverTheReadsReturn)
{
    std::mt19937 random(20240401);
    std::vector<std::string> text = RandomCharacters(random, 180000);
    std::string joined = Join(text);
    for (int round = 0; round < 40; ++round) {
        std::string pattern = Join(VariedPattern(random, text, 1 + round % 5));
        std::string file = joined.substr(0, LargeFileLength(random));
        if (round % 2)
            file = WideBytes(file).substr(0, file.size());
        std::string occurrence = round % 4 == 1 ? WideBytes(pattern) : pattern;
        for (size_t end = kReadBytes; end < file.size(); end += kReadBytes - kBlockDataBytes)
            file.replace(end - occurrence.size() / 2, occurrence.size(), occurrence);
        for (uint8_t compareFlags = 0; compareFlags < 4; ++compareFlags)
            for (uint8_t textModes : {1, 3})
                for (uint8_t startRule : {1, 2}) {
                    std::wstring wideText = FromShiftJis(pattern);
                    std::vector<uint16_t> wide(wideText.begin(), wideText.end());
                    SearchPatterns patterns;
                    PrepareSearchPatterns(&patterns,
                                          reinterpret_cast<const uint8_t *>(pattern.data()),
                                          pattern.size(), wide.data(), wide.size(), compareFlags,
                                          textModes, startRule);
                    ASSERT_EQ(FromLargeReads(file, patterns, random), FromBlockReads(file, patterns))
                        << "round " << round << " flags " << int(compareFlags) << " modes "
                        << int(textModes) << " start " << int(startRule) << " size " << file.size();
                }
    }
}

} // namespace
