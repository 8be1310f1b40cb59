#!/usr/bin/env python3
"""Fails on a blank PNG image: fewer than MIN distinct colours, or one colour covering 98% of it.

Usage: png_colours.py IMAGE.png MIN. Reads 8-bit RGB and RGBA images, as Qt writes them, with the
standard library only.
"""
import struct
import sys
import zlib


def pixels(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG file")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise SystemExit(f"{path}: unsupported PNG kind")
            bpp = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, stride, prev, out = zlib.decompress(idat), width * bpp, bytearray(width * bpp), []
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        out.extend(bytes(line[i:i + 3]) for i in range(0, stride, bpp))
        prev = line
    return width, height, out


def main():
    path, minimum = sys.argv[1], int(sys.argv[2])
    width, height, colours = pixels(path)
    counts = {}
    for colour in colours:
        counts[colour] = counts.get(colour, 0) + 1
    dominant = max(counts.values()) / len(colours)
    print(f"{path}: {width} x {height}, {len(counts)} colours, the commonest covers {dominant:.1%}")
    if len(counts) < minimum or dominant > 0.98:
        raise SystemExit(f"{path}: blank picture")


if __name__ == "__main__":
    main()
