#!/usr/bin/env python3
"""Draws the diary's command-bar button images and program icon (run from this folder)."""
import struct

PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
           (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0),
           (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]
BLACK, NAVY, FACE, GRAY, RED, WHITE = 0, 4, 7, 8, 9, 15


def blank(size, colour):
    return [[colour] * size for _ in range(size)]


def triangle(pixels, tip_x, direction, colour):
    """A solid triangle 7 rows tall pointing left (-1) or right (+1) with its tip at tip_x."""
    for row in range(-3, 4):
        for step in range(abs(row), 4):
            pixels[8 + row][tip_x - direction * step] = colour


def calendar_grid():
    p = blank(16, FACE)
    for y in range(2, 15):
        for x in range(1, 15):
            p[y][x] = WHITE
    for x in range(1, 15):
        p[2][x] = p[3][x] = p[4][x] = RED
    for y in range(2, 15):
        for x in (1, 14):
            p[y][x] = BLACK
    for y in (2, 14):
        for x in range(1, 15):
            p[y][x] = BLACK
    for y in (7, 10):
        for x in range(2, 14):
            p[y][x] = GRAY
    for x in (5, 8, 11):
        for y in range(5, 14):
            p[y][x] = GRAY
    return p


def arrows(count, direction):
    p = blank(16, FACE)
    if count == 1:
        triangle(p, 5 if direction < 0 else 10, direction, BLACK)
    else:
        first = 3 if direction < 0 else 12
        triangle(p, first, direction, BLACK)
        triangle(p, first - direction * 5, direction, BLACK)
    return p


def bar():
    p = blank(16, FACE)
    for y in range(7, 10):
        for x in range(3, 13):
            p[y][x] = BLACK
    return p


def write_bmp(name, pixels):
    size = len(pixels)
    row_bytes = ((size * 4 + 31) // 32) * 4
    body = b''
    for row in reversed(pixels):
        packed = bytes((row[i] << 4) | row[i + 1] for i in range(0, size, 2))
        body += packed + b'\0' * (row_bytes - len(packed))
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in PALETTE)
    header = struct.pack('<IiiHHIIiiII', 40, size, size, 1, 4, 0, len(body), 2835, 2835, 16, 0)
    offset = 14 + len(header) + len(palette)
    with open(name, 'wb') as f:
        f.write(b'BM' + struct.pack('<IHHI', offset + len(body), 0, 0, offset))
        f.write(header + palette + body)


def icon_image(size):
    """A diary page: white leaf with a navy spine, a red heading band and ruled lines."""
    unit = size // 16
    pixels = [[None] * size for _ in range(size)]
    for y in range(unit, size - unit):
        for x in range(2 * unit, size - unit):
            pixels[y][x] = PALETTE[WHITE]
        for x in range(unit, 3 * unit):
            pixels[y][x] = PALETTE[NAVY]
    for y in range(2 * unit, 5 * unit):
        for x in range(4 * unit, size - 2 * unit):
            pixels[y][x] = PALETTE[RED]
    for line in range(7, 14, 2):
        for x in range(4 * unit, size - 2 * unit):
            pixels[line * unit][x] = PALETTE[GRAY]
    colour = b''
    mask = b''
    mask_row = ((size + 31) // 32) * 4
    for row in reversed(pixels):
        bits = 0
        for x, value in enumerate(row):
            if value is None:
                colour += b'\0\0\0\0'
                bits |= 1 << (size - 1 - x)
            else:
                colour += struct.pack('<BBBB', value[2], value[1], value[0], 255)
        mask += (bits << (mask_row * 8 - size)).to_bytes(mask_row, 'big')
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    return header + colour + mask


def write_ico(name, sizes):
    images = [icon_image(s) for s in sizes]
    offset = 6 + 16 * len(images)
    directory = b''
    for s, image in zip(sizes, images):
        directory += struct.pack('<BBBBHHII', s, s, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    with open(name, 'wb') as f:
        f.write(struct.pack('<HHH', 0, 1, len(images)) + directory + b''.join(images))


write_bmp('calendar.bmp', calendar_grid())
write_bmp('previous_month.bmp', arrows(2, -1))
write_bmp('previous_week.bmp', arrows(1, -1))
write_bmp('today.bmp', bar())
write_bmp('next_week.bmp', arrows(1, 1))
write_bmp('next_month.bmp', arrows(2, 1))
write_ico('davrelo.ico', [16, 32])
