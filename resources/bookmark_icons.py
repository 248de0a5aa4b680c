#!/usr/bin/env python3
"""Draws bookmark_icons.bmp, the editor's BOOKMARKICONS bitmap: twenty 10 x 10
icons side by side. Icons 0..9 mark bookmarks 0..9 set in the hex pane (yellow
left half, grey right half), icons 10..19 the same bookmarks set in the character
pane (grey left, yellow right). Each has a black outline and its black digit; the
four corners are red, the transparent colour that pixel (0, 0) gives the list.

Run it from this folder to draw the picture again: python3 bookmark_icons.py
"""
import struct

RED, YELLOW, GREY, BLACK = (255, 0, 0), (255, 255, 0), (192, 192, 192), (0, 0, 0)

# Digits as 4 x 6 glyphs, one string per line, top first.
GLYPHS = [
    [".##.", "#..#", "#..#", "#..#", "#..#", ".##."],
    ["..#.", ".##.", "..#.", "..#.", "..#.", ".###"],
    [".##.", "#..#", "...#", "..#.", ".#..", "####"],
    ["###.", "...#", ".##.", "...#", "...#", "###."],
    ["..#.", ".##.", "#.#.", "####", "..#.", "..#."],
    ["####", "#...", "###.", "...#", "...#", "###."],
    [".##.", "#...", "###.", "#..#", "#..#", ".##."],
    ["####", "...#", "..#.", "..#.", ".#..", ".#.."],
    [".##.", "#..#", ".##.", "#..#", "#..#", ".##."],
    [".##.", "#..#", "#..#", ".###", "...#", ".##."],
]


def icon(index):
    yellow_left = index < 10
    pixels = [[None] * 10 for _ in range(10)]
    for y in range(10):
        for x in range(10):
            if x in (0, 9) or y in (0, 9):
                pixels[y][x] = BLACK
            else:
                pixels[y][x] = YELLOW if (x < 5) == yellow_left else GREY
    for y, line in enumerate(GLYPHS[index % 10]):
        for x, mark in enumerate(line):
            if mark == "#":
                pixels[2 + y][3 + x] = BLACK
    for x, y in ((0, 0), (9, 0), (0, 9), (9, 9)):
        pixels[y][x] = RED
    return pixels


def main():
    icons = [icon(i) for i in range(20)]
    width, height = 200, 10
    rows = []
    for y in reversed(range(height)):  # a BMP stores its bottom row first
        row = bytearray()
        for x in range(width):
            r, g, b = icons[x // 10][y][x % 10]
            row += bytes((b, g, r))
        rows.append(bytes(row))  # 600 bytes: already a multiple of four
    bits = b"".join(rows)
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(bits), 3780, 3780, 0, 0)
    file_header = struct.pack("<2sIHHI", b"BM", 14 + len(header) + len(bits), 0, 0, 14 + len(header))
    with open("bookmark_icons.bmp", "wb") as out:
        out.write(file_header + header + bits)


if __name__ == "__main__":
    main()
