#!/usr/bin/env python3
"""Draws the title's three images, our own artwork, as small palette PNGs in assets/title/.

The images use the four colours of the title screen (palette 0 bright on black): 0 black,
1 light green, 2 light red, 3 yellow. The build turns each PNG into the program's picture data
(quill-picture-source), so this script only needs to run when the artwork changes.

  name.png   299 x 68  the product's name set large: slanted stroke letters, yellow with a red
                       edge and a green shadow; the top row stays black, since the rising mark
                       crosses it during the title
  mark.png    61 x 61  a quill standing in an inkwell
  maker.png  174 x 14  the maker's line in a small pixel face with a rule under it

Usage: tools/make_title_art.py [--show NAME | --preview FILE]
  --show NAME     print one image as text instead of writing the files
  --preview FILE  write the title's final picture, enlarged, instead
"""

import math
import pathlib
import struct
import sys
import zlib

REPO = pathlib.Path(__file__).resolve().parent.parent
OUT = REPO / "assets/title"
PALETTE = [(0, 0, 0), (0x55, 0xFF, 0x55), (0xFF, 0x55, 0x55), (0xFF, 0xFF, 0x55)]
BLACK, GREEN, RED, YELLOW = range(4)


def blank(width, height):
    return [[BLACK] * width for _ in range(height)]


def write_png(path, image):
    height, width = len(image), len(image[0])
    raw = b"".join(b"\0" + bytes(row) for row in image)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0))
    png += chunk(b"PLTE", b"".join(bytes(c) for c in PALETTE))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    path.write_bytes(png)


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def arc(cx, cy, rx, ry, start, end, steps=24):
    """Points of an elliptic arc, angles in degrees, y downwards, anticlockwise on screen."""
    return [(cx + rx * math.cos(math.radians(start + (end - start) * i / steps)),
             cy - ry * math.sin(math.radians(start + (end - start) * i / steps)))
            for i in range(steps + 1)]


# Stroke letters on a design grid 14 units tall; each is (width, [polyline, ...]).
LETTERS = {
    "Q": (10, [arc(5, 7, 5, 7, 0, 360, 32), [(6, 10), (10.5, 14.5)]]),
    "U": (9, [[(0, 0), (0, 9.5)] + arc(4.5, 9.5, 4.5, 4.5, 180, 360, 12) + [(9, 0)]]),
    "I": (2, [[(1, 0), (1, 14)]]),
    "L": (8, [[(0, 0), (0, 14), (8, 14)]]),
    "O": (10, [arc(5, 7, 5, 7, 0, 360, 32)]),
    "M": (12, [[(0, 14), (0, 0), (6, 9), (12, 0), (12, 14)]]),
    "A": (10, [[(0, 14), (5, 0), (10, 14)], [(2.2, 9), (7.8, 9)]]),
    "T": (10, [[(0, 0), (10, 0)], [(5, 0), (5, 14)]]),
    "C": (9, [arc(5, 7, 5, 7, 50, 310, 28)]),
}


def draw_name():
    width, height = 299, 68
    text, gap, sx, sy, slant = "QUILLOMATIC", 3.0, 2.2, 3.3, 0.22
    stroke, edge, shadow = 2.9, 1.5, (3, 3)
    top, left = 8, 9
    segments = []
    x = 0.0
    for ch in text:
        w, lines = LETTERS[ch]
        for line in lines:
            pts = [(left + (x + px + (14 - py) * slant) * sx, top + py * sy) for px, py in line]
            segments += [(a, b) for a, b in zip(pts, pts[1:])]
        x += w + gap
    image = blank(width, height)

    def nearest(px, py):
        return min(segment_distance(px, py, a[0], a[1], b[0], b[1]) for a, b in segments)

    inside = [[nearest(c + 0.5, r + 0.5) for c in range(width)] for r in range(height)]
    for r in range(1, height):
        for c in range(width):
            d = inside[r][c]
            if d <= stroke:
                image[r][c] = YELLOW
            elif d <= stroke + edge:
                image[r][c] = RED
            else:
                sr, sc = r - shadow[1], c - shadow[0]
                if 0 <= sr and 0 <= sc and inside[sr][sc] <= stroke + edge:
                    image[r][c] = GREEN
    return image


def draw_mark():
    size = 61
    image = blank(size, size)
    # The feather: a shaft from the nib in the bottle up to the top right, a vane round its
    # upper part with dark barbs across it.
    nib, tip = (30.0, 40.0), (58.5, 0.5)
    length = math.hypot(tip[0] - nib[0], tip[1] - nib[1])
    ux, uy = (tip[0] - nib[0]) / length, (tip[1] - nib[1]) / length
    for r in range(size):
        for c in range(size):
            px, py = c + 0.5 - nib[0], r + 0.5 - nib[1]
            along = px * ux + py * uy
            across = px * -uy + py * ux
            t = along / length
            if not 0 <= t <= 1:
                continue
            if abs(across) <= 0.8:
                image[r][c] = YELLOW
                continue
            if t > 0.3:
                bulge = math.sin(math.pi * (t - 0.3) / 0.7) ** 0.7
                half = (11.5 if across < 0 else 7.5) * bulge
                if abs(across) <= half:
                    barb = (along + abs(across) * 0.9) % 4.0
                    image[r][c] = BLACK if barb < 0.9 else GREEN
    # The inkwell: a squat bottle with a neck and rim, a highlight and a label.
    for r in range(size):
        for c in range(size):
            x, y = c + 0.5, r + 0.5
            if 44 <= y <= 59:
                slope = (y - 44) / 15
                if 12 - 6 * slope <= x <= 49 + 6 * slope:
                    image[r][c] = RED
            if 38 <= y < 44 and 23 <= x <= 38:
                image[r][c] = RED
            if 35 <= y < 38 and 20 <= x <= 41:
                image[r][c] = YELLOW
            if 59 < y <= 60 and 5 <= x <= 56:
                image[r][c] = YELLOW
    for r, c0, c1 in [(47, 14, 15), (48, 13, 14), (49, 13, 14), (50, 12, 13), (51, 12, 13)]:
        for c in range(c0, c1 + 1):
            image[r][c] = YELLOW
    for r in range(48, 56):
        for c in range(21, 41):
            edge = r in (48, 55) or c in (21, 40)
            image[r][c] = YELLOW if edge else (GREEN if (r + c) % 2 == 0 and r in (51, 52) else RED)
    return image


# The maker's line face: 6 x 9 letters, '#' set.
FACE = {
    "Q": [" #### ", "##  ##", "##  ##", "##  ##", "##  ##", "## ###", "##  ##", " #### ", "    ##"],
    "U": ["##  ##", "##  ##", "##  ##", "##  ##", "##  ##", "##  ##", "##  ##", " #### ", "      "],
    "I": [" #### ", "  ##  ", "  ##  ", "  ##  ", "  ##  ", "  ##  ", "  ##  ", " #### ", "      "],
    "L": ["##    ", "##    ", "##    ", "##    ", "##    ", "##    ", "##    ", "######", "      "],
    "W": ["##  ##", "##  ##", "##  ##", "##  ##", "## ###", "######", "### ##", "##  ##", "      "],
    "O": [" #### ", "##  ##", "##  ##", "##  ##", "##  ##", "##  ##", "##  ##", " #### ", "      "],
    "R": ["##### ", "##  ##", "##  ##", "##### ", "####  ", "## ## ", "##  ##", "##  ##", "      "],
    "K": ["##  ##", "## ## ", "####  ", "###   ", "####  ", "## ## ", "##  ##", "##  ##", "      "],
    "S": [" #### ", "##  ##", "##    ", " #### ", "    ##", "    ##", "##  ##", " #### ", "      "],
    "F": ["######", "##    ", "##    ", "##### ", "##    ", "##    ", "##    ", "##    ", "      "],
    "T": ["######", "  ##  ", "  ##  ", "  ##  ", "  ##  ", "  ##  ", "  ##  ", "  ##  ", "      "],
    "A": [" #### ", "##  ##", "##  ##", "######", "##  ##", "##  ##", "##  ##", "##  ##", "      "],
    "E": ["######", "##    ", "##    ", "##### ", "##    ", "##    ", "##    ", "######", "      "],
    " ": ["      "] * 9,
}


def draw_maker():
    width, height = 174, 14
    text = "QUILLWORKS SOFTWARE"
    image = blank(width, height)
    advance = 8
    left = (width - (len(text) * advance - 2)) // 2
    for i, ch in enumerate(text):
        for r, row in enumerate(FACE[ch]):
            for c, bit in enumerate(row):
                if bit == "#":
                    image[2 + r][left + i * advance + c] = YELLOW
    for c in range(left, left + len(text) * advance - 2):
        image[12][c] = RED
    for centre in (left // 2, width - 1 - left // 2):
        for r in range(height):
            for c in range(width):
                if abs(c - centre) + abs(r - 6) <= 3:
                    image[r][c] = GREEN if abs(c - centre) + abs(r - 6) < 3 else RED
    return image


IMAGES = {"name": draw_name, "mark": draw_mark, "maker": draw_maker}
PLACES = {"name": (20, 124), "mark": (200, 10), "maker": (10, 30)}


def preview(path, scale=3):
    """The title screen's final picture (without its texts), each pixel scale x scale."""
    screen = blank(320, 200)
    for name, draw in IMAGES.items():
        x0, y0 = PLACES[name]
        for r, row in enumerate(draw()):
            for c, v in enumerate(row):
                screen[y0 + r][x0 + c] ^= v
    write_png(path, [[v for v in row for _ in range(scale)] for row in screen for _ in range(scale)])


def main(argv):
    if len(argv) == 3 and argv[1] == "--preview":
        preview(pathlib.Path(argv[2]))
        return 0
    if len(argv) == 3 and argv[1] == "--show":
        for row in IMAGES[argv[2]]():
            print("".join(" .+#"[v] for v in row))
        return 0
    OUT.mkdir(parents=True, exist_ok=True)
    for name, draw in IMAGES.items():
        write_png(OUT / f"{name}.png", draw())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
