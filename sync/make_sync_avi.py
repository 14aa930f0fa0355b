#!/usr/bin/env python3
"""Writes Sync.avi, the copy window's clip: two pages and a sheet moving from one to the other.

Uncompressed 8-bit frames with a palette, no sound: the form the animation control plays
without a codec.   make_sync_avi.py <output file>
"""
import struct
import sys

WIDTH, HEIGHT, FRAMES, FRAMES_PER_SECOND = 96, 40, 12, 8
BACKGROUND, FRAME_LINE, PAGE, SHEET = 0, 1, 2, 3
PALETTE = [(192, 192, 192), (64, 64, 64), (255, 255, 255), (0, 96, 192)] + [(0, 0, 0)] * 252
ROW_BYTES = (WIDTH + 3) & ~3


def chunk(fourcc, data):
    padding = b"\0" if len(data) % 2 else b""
    return fourcc + struct.pack("<I", len(data)) + data + padding


def riff_list(kind, fourcc, children):
    return chunk(kind, fourcc + b"".join(children))


def box(pixels, left, top, width, height, fill):
    for y in range(top, top + height):
        for x in range(left, left + width):
            edge = y in (top, top + height - 1) or x in (left, left + width - 1)
            pixels[y][x] = FRAME_LINE if edge else fill


def frame(number):
    pixels = [[BACKGROUND] * WIDTH for _ in range(HEIGHT)]
    box(pixels, 4, 6, 22, 28, PAGE)
    box(pixels, WIDTH - 26, 6, 22, 28, PAGE)
    travel = WIDTH - 26 - 26 - 10
    box(pixels, 26 + travel * number // (FRAMES - 1), 14, 10, 12, SHEET)
    rows = b""
    for row in reversed(pixels):  # a DIB stores its bottom row first
        rows += bytes(row) + b"\0" * (ROW_BYTES - WIDTH)
    return rows


def main():
    frames = [frame(n) for n in range(FRAMES)]
    frame_size = len(frames[0])
    main_header = struct.pack("<10I4I", 1000000 // FRAMES_PER_SECOND, frame_size * FRAMES_PER_SECOND,
                              0, 0x10, FRAMES, 0, 1, frame_size, WIDTH, HEIGHT, 0, 0, 0, 0)
    stream_header = struct.pack("<4s4sIHHIIIIIIIIhhhh", b"vids", b"DIB ", 0, 0, 0, 0, 1,
                                FRAMES_PER_SECOND, 0, FRAMES, frame_size, 0xFFFFFFFF, 0,
                                0, 0, WIDTH, HEIGHT)
    bitmap_header = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 8, 0, frame_size, 0, 0,
                                len(PALETTE), 0)
    palette = b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in PALETTE)
    header_list = riff_list(b"LIST", b"hdrl", [
        chunk(b"avih", main_header),
        riff_list(b"LIST", b"strl", [chunk(b"strh", stream_header),
                                     chunk(b"strf", bitmap_header + palette)]),
    ])
    movie_chunks = [chunk(b"00db", data) for data in frames]
    index, offset = b"", 4  # offsets count from the "movi" type word
    for data, written in zip(frames, movie_chunks):
        index += struct.pack("<4sIII", b"00db", 0x10, offset, len(data))
        offset += len(written)
    movie_list = riff_list(b"LIST", b"movi", movie_chunks)
    avi = riff_list(b"RIFF", b"AVI ", [header_list, movie_list, chunk(b"idx1", index)])
    with open(sys.argv[1], "wb") as output:
        output.write(avi)


if __name__ == "__main__":
    main()
