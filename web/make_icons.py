#!/usr/bin/env python3
"""Draws the app's home-screen icons (a bent cantilever off its clamp) as PNG files.

    make_icons.py OUT_DIR       writes icon-192.png and icon-512.png
"""
import math
import struct
import sys
import zlib

BACKGROUND = (237, 240, 245)
CLAMP = (70, 78, 92)


def beam_colour(t):
    """Blue at the clamp, green at half, red at the free end: the app's deflection colours."""
    if t < 0.5:
        k = t / 0.5
        return (int(40 * (1 - k) + 60 * k), int(90 * (1 - k) + 180 * k), int(220 * (1 - k) + 80 * k))
    k = (t - 0.5) / 0.5
    return (int(60 * (1 - k) + 225 * k), int(180 * (1 - k) + 60 * k), int(80 * (1 - k) + 50 * k))


def draw(size):
    pixels = [[BACKGROUND] * size for _ in range(size)]
    s = size / 512.0
    for y in range(int(120 * s), int(392 * s)):
        for x in range(int(64 * s), int(124 * s)):
            pixels[y][x] = CLAMP
    half = 30 * s
    for step in range(2000):
        t = step / 1999.0
        cx = (124 + t * 320) * s
        cy = (200 + 150 * t * t * (3 - t) / 2) * s
        colour = beam_colour(t)
        for y in range(int(cy - half), int(cy + half) + 1):
            for x in range(int(cx - 2 * s), int(cx + 2 * s) + 1):
                if 0 <= x < size and 0 <= y < size:
                    pixels[y][x] = colour
    return pixels


def png(pixels):
    size = len(pixels)
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


if __name__ == "__main__":
    out = sys.argv[1]
    for size in (192, 512):
        with open(f"{out}/icon-{size}.png", "wb") as f:
            f.write(png(draw(size)))
