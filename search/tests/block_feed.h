#pragma once
#include "text_match.h"

#include <algorithm>
#include <cstring>
#include <string>

// Runs the matcher over a file held in memory the way the scan reads one: blocks of up to
// kBlockDataBytes, each starting with the bytes the matcher asked to keep. onBlock is given
// each block's matches.
template <typename OnBlock>
void MatchInBlocks(const std::string &file, const SearchPatterns &patterns, OnBlock onBlock)
{
    static BlockMatches found;
    uint8_t buffer[kFileBufferBytes] = {};
    FileMatcher matcher;
    BeginFileMatch(&matcher, &patterns);
    size_t kept = 0;
    for (size_t read = 0;;) {
        size_t got = std::min(kBlockDataBytes - kept, file.size() - read);
        memcpy(buffer + kept, file.data() + read, got);
        read += got;
        size_t size = kept + got;
        buffer[size] = 0;
        size_t keep = MatchBlock(&matcher, buffer, size, got == 0, &found);
        onBlock(found);
        if (got == 0)
            return;
        memmove(buffer, buffer + size - keep, keep);
        kept = keep;
    }
}
