#pragma once
#include "text_match.h"

// A file's bytes cut into the matcher's blocks: each block holds up to kBlockDataBytes and
// begins with the bytes the matcher kept from the block before. The blocks, and so the matches
// and their order, follow from the file's bytes alone, whatever each read returned; the bytes
// come in reads of up to kReadBytes, which the platform serves far faster than a read per block.
// Plain code over bytes: the caller supplies the reads.

constexpr size_t kReadBytes = 64 * 1024;
// Room for one read behind the kept bytes of a block, and a zero byte after the data.
constexpr size_t kReadBufferBytes = kReadBytes + kFileBufferBytes;

// Reads up to room bytes into `into` and sets got; false when the read fails. A read that gives
// no bytes ends the file.
using ReadSome = bool (*)(void *source, uint8_t *into, size_t room, size_t *got);

struct FileBlocks {
    uint8_t *buffer; // kReadBufferBytes, owned by the caller
    size_t start;    // the current block in buffer
    size_t size;
    size_t filled;   // bytes read into buffer
    bool ended;      // a read gave no bytes
};

enum class BlockStep { Block, LastBlock, ReadFailed };

void BeginFileBlocks(FileBlocks *blocks, uint8_t *buffer);

// Moves to the next block, which begins with the last `keep` bytes of the current one. The last
// block brings no new bytes: it holds what the matcher kept at the end of the file, and the
// byte after its data is zero.
BlockStep NextFileBlock(FileBlocks *blocks, size_t keep, ReadSome read, void *source);
