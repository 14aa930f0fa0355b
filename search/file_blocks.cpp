/*
 * Slides a window over a buffered file: each call starts the next block at the bytes the matcher
 * kept, and reads more once the buffer holds too little to fill a block.
 */
#include "file_blocks.h"

#include <algorithm>
#include <cstring>

void BeginFileBlocks(FileBlocks *blocks, uint8_t *buffer)
{
    *blocks = FileBlocks{};
    blocks->buffer = buffer;
}

BlockStep NextFileBlock(FileBlocks *blocks, size_t keep, ReadSome read, void *source)
{
    size_t previousEnd = blocks->start + blocks->size;
    size_t from = previousEnd - keep;
    if (!blocks->ended && blocks->filled - from < kBlockDataBytes) {
        // The rest goes to the front, and reads fill the room behind it.
        memmove(blocks->buffer, blocks->buffer + from, blocks->filled - from);
        blocks->filled -= from;
        previousEnd -= from;
        from = 0;
        while (!blocks->ended && blocks->filled < kBlockDataBytes) {
            size_t got = 0;
            if (!read(source, blocks->buffer + blocks->filled,
                      kReadBufferBytes - 1 - blocks->filled, &got))
                return BlockStep::ReadFailed;
            blocks->ended = got == 0;
            blocks->filled += got;
        }
        blocks->buffer[blocks->filled] = 0;
    }
    blocks->start = from;
    blocks->size = std::min(kBlockDataBytes, blocks->filled - from);
    // Ending where the previous block ended means no new bytes came: with 500 bytes filled, a
    // previous end of 500 and 20 kept, from is 480 and size 20.
    return from + blocks->size == previousEnd ? BlockStep::LastBlock : BlockStep::Block;
}
