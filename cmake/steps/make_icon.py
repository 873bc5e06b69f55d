#!/usr/bin/env python3
"""Turns a 32 x 32 text picture into a 16-colour .ico (4 bits per pixel + AND mask)."""
import struct
import sys

# The standard 16-colour palette, in the order the picture's legend names it.
PALETTE = [
    ('k', (0, 0, 0)), ('r', (128, 0, 0)), ('g', (0, 128, 0)), ('y', (128, 128, 0)),
    ('n', (0, 0, 128)), ('p', (128, 0, 128)), ('t', (0, 128, 128)), ('s', (192, 192, 192)),
    ('d', (128, 128, 128)), ('R', (255, 0, 0)), ('G', (0, 255, 0)), ('Y', (255, 255, 0)),
    ('B', (0, 0, 255)), ('P', (255, 0, 255)), ('T', (0, 255, 255)), ('w', (255, 255, 255)),
]
SIZE = 32


def read_picture(path):
    rows = [line.rstrip('\n') for line in open(path, encoding='ascii')
            if line.strip() and not line.startswith('#')]
    if len(rows) != SIZE or any(len(r) != SIZE for r in rows):
        sys.exit(f'{path}: the picture must be {SIZE} rows of {SIZE} characters')
    codes = {c: i for i, (c, _) in enumerate(PALETTE)}
    for r in rows:
        for c in r:
            if c != '.' and c not in codes:
                sys.exit(f'{path}: unknown colour letter {c!r}')
    return rows, codes


def build_ico(rows, codes):
    header = struct.pack('<IiiHHIIiiII', 40, SIZE, SIZE * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for _, (r, g, b) in PALETTE)
    xor = bytearray()
    mask = bytearray()
    for row in reversed(rows):            # DIBs store the bottom row first
        for i in range(0, SIZE, 2):
            hi, lo = (codes.get(c, 0) for c in row[i:i + 2])
            xor.append(hi << 4 | lo)
        bits = 0
        for c in row:
            bits = bits << 1 | (c == '.')
        mask += bits.to_bytes(SIZE // 8, 'big')   # 32 bits: already a multiple of 4 bytes
    image = header + palette + bytes(xor) + bytes(mask)
    directory = struct.pack('<HHH', 0, 1, 1)
    entry = struct.pack('<BBBBHHII', SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def main():
    rows, codes = read_picture(sys.argv[1])
    with open(sys.argv[2], 'wb') as out:
        out.write(build_ico(rows, codes))


if __name__ == '__main__':
    main()
