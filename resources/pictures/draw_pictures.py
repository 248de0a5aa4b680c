#!/usr/bin/env python3
"""Draws the pictures of the property forms and the About box as 24-bit BMP
files beside this script: the four states of the picture button (24 by 24),
the explanation picture (37 by 39) and the About box picture (33 by 33).
Run it again after changing a drawing; the BMP files are committed."""
import math
import os
import struct

FACE = (240, 240, 240)
WHITE = (255, 255, 255)
LIGHT = (227, 227, 227)
SHADOW = (160, 160, 160)
DARK = (105, 105, 105)
BLACK = (0, 0, 0)
HOT_FACE = (229, 241, 251)
HOT_BORDER = (60, 127, 177)
PRESSED_FACE = (196, 229, 246)
FOCUS = (0, 84, 153)
BLUE = (30, 96, 190)
NAVY = (20, 40, 110)


class Picture:
    def __init__(self, width, height, background=FACE):
        self.width, self.height = width, height
        self.pixels = [[background] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def fill(self, left, top, right, bottom, colour):
        for y in range(top, bottom):
            for x in range(left, right):
                self.put(x, y, colour)

    def frame(self, left, top, right, bottom, top_left, bottom_right):
        for x in range(left, right):
            self.put(x, top, top_left)
            self.put(x, bottom - 1, bottom_right)
        for y in range(top, bottom):
            self.put(left, y, top_left)
            self.put(right - 1, y, bottom_right)

    def disc(self, cx, cy, radius, colour):
        for y in range(self.height):
            for x in range(self.width):
                if math.hypot(x + 0.5 - cx, y + 0.5 - cy) <= radius:
                    self.put(x, y, colour)

    def save(self, name):
        row_size = (self.width * 3 + 3) // 4 * 4
        data = bytearray()
        for row in reversed(self.pixels):
            line = bytearray()
            for r, g, b in row:
                line += bytes((b, g, r))
            data += line + bytes(row_size - len(line))
        header = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
        info = struct.pack('<IiiHHIIiiII', 40, self.width, self.height, 1, 24, 0, len(data),
                           2835, 2835, 0, 0)
        with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), name), 'wb') as f:
            f.write(header + info + data)


def dots(p, dx, dy, colour=BLACK):
    """The ellipsis that says "choose": three 2-by-2 dots."""
    for i in range(3):
        p.fill(6 + i * 5 + dx, 15 + dy, 8 + i * 5 + dx, 17 + dy, colour)


def button(state):
    p = Picture(24, 24)
    if state == 'normal' or state == 'focused':
        p.frame(0, 0, 24, 24, WHITE, DARK)
        p.frame(1, 1, 23, 23, LIGHT, SHADOW)
        dots(p, 0, 0)
        if state == 'focused':
            for x in range(3, 21):
                if x % 2:
                    p.put(x, 3, FOCUS)
                    p.put(x, 20, FOCUS)
            for y in range(3, 21):
                if y % 2:
                    p.put(3, y, FOCUS)
                    p.put(20, y, FOCUS)
    elif state == 'hovered':
        p.fill(1, 1, 23, 23, HOT_FACE)
        p.frame(0, 0, 24, 24, HOT_BORDER, HOT_BORDER)
        dots(p, 0, 0, NAVY)
    else:  # pressed
        p.fill(1, 1, 23, 23, PRESSED_FACE)
        p.frame(0, 0, 24, 24, DARK, WHITE)
        p.frame(1, 1, 23, 23, SHADOW, HOT_BORDER)
        dots(p, 1, 1, NAVY)
    p.save('picture_button_%s.bmp' % state)


def explanation():
    """An information sign: a blue disc with a white "i"."""
    p = Picture(37, 39)
    p.disc(18.5, 19.5, 16, NAVY)
    p.disc(18.5, 19.5, 15, BLUE)
    p.fill(17, 9, 21, 13, WHITE)      # the dot
    p.fill(17, 16, 21, 29, WHITE)     # the stem
    p.fill(15, 16, 17, 18, WHITE)     # its serif
    p.fill(15, 28, 23, 30, WHITE)     # its foot
    p.save('explanation.bmp')


def about():
    """A small hex editor: a window with an offset column and rows of bytes."""
    p = Picture(33, 33)
    p.fill(1, 1, 32, 32, WHITE)
    p.frame(0, 0, 33, 33, NAVY, NAVY)
    p.fill(1, 1, 32, 6, BLUE)                     # title bar
    p.fill(1, 6, 8, 32, (225, 232, 245))          # offset gutter
    for row in range(5):
        y = 9 + row * 4
        p.fill(2, y, 7, y + 2, (120, 120, 120))   # offset
        for col in range(4):
            x = 10 + col * 5
            colour = (200, 40, 40) if (row + col) % 3 == 0 else (40, 40, 40)
            p.fill(x, y, x + 4, y + 2, colour)
    p.save('about.bmp')


for state in ('normal', 'pressed', 'hovered', 'focused'):
    button(state)
explanation()
about()
