#!/usr/bin/env python3
"""Draws the application's icon, our own quill mark, as PNGs in packaging/icons/.

The mark is a quill standing in an inkwell, in the colour adapter's bright colours (yellow
shaft, light green vane, light red bottle), on a black tile with a dark grey edge: the look of
the title screen. The small sizes are drawn pixel by pixel (16, 32, and 24 shown at 48 with
each pixel doubled), so every pixel is placed on purpose. The large sizes come from one
512 x 512 drawing, itself computed with 4 x 4 samples a pixel, reduced by whole factors
(2, 4, 8) with each icon pixel the mean of the square of drawing pixels it covers: edges stay
where they are, nothing is blurred across them.

Usage: tools/make_icons.py [--preview FILE]
  --preview FILE  write every size side by side on a grey ground, enlarged, instead
"""

import math
import pathlib
import struct
import sys
import zlib

REPO = pathlib.Path(__file__).resolve().parent.parent
OUT = REPO / "packaging/icons"

# The drawn sizes' colours: the adapter's, by letter; "." is transparent.
COLOURS = {
    ".": (0, 0, 0, 0),
    "K": (0, 0, 0, 255),          # black, the tile
    "D": (0x55, 0x55, 0x55, 255),  # dark grey, the tile's edge
    "Y": (0xFF, 0xFF, 0x55, 255),  # yellow, the shaft and the rim
    "G": (0x55, 0xFF, 0x55, 255),  # light green, the vane
    "g": (0x00, 0xAA, 0x00, 255),  # green, the vane's barbs
    "R": (0xFF, 0x55, 0x55, 255),  # light red, the bottle
    "r": (0xAA, 0x00, 0x00, 255),  # red, the bottle's shade
    "W": (0xFF, 0xFF, 0xFF, 255),  # white, the bottle's highlight
}

ICON_16 = [
    "..DDDDDDDDDDDD..",
    ".DKKKKKKKKKKKKD.",
    "DKKKKKKKKKKKGYKD",
    "DKKKKKKKKKKGYGKD",
    "DKKKKKKKKGGYgGKD",
    "DKKKKKKKGgYGGKKD",
    "DKKKKKKGGYgGKKKD",
    "DKKKKKKgYGGKKKKD",
    "DKKKKKKYGKKKKKKD",
    "DKKKKKYKKKKKKKKD",
    "DKKKYYYYYKKKKKKD",
    "DKKKKRRrKKKKKKKD",
    "DKKRRRRRRrKKKKKD",
    "DKKRWRRRRrKKKKKD",
    ".DKRRRRRRrKKKKD.",
    "..DDDDDDDDDDDD..",
]

ICON_24 = [
    "...DDDDDDDDDDDDDDDDDD...",
    "..DKKKKKKKKKKKKKKKKKKD..",
    ".DKKKKKKKKKKKKKKKKKKGYD.",
    "DKKKKKKKKKKKKKKKKKGGYGKD",
    "DKKKKKKKKKKKKKKKKGgYgGKD",
    "DKKKKKKKKKKKKKKGGGYGGKKD",
    "DKKKKKKKKKKKKKGgGYgGGKKD",
    "DKKKKKKKKKKKKGGGYGGgKKKD",
    "DKKKKKKKKKKKgGGYgGGKKKKD",
    "DKKKKKKKKKKGGgYGGgKKKKKD",
    "DKKKKKKKKKKGGYGGGKKKKKKD",
    "DKKKKKKKKKKgYgGKKKKKKKKD",
    "DKKKKKKKKKKYGGKKKKKKKKKD",
    "DKKKKKKKKKYKKKKKKKKKKKKD",
    "DKKKKKKKKYKKKKKKKKKKKKKD",
    "DKKKKKYYYYYYYKKKKKKKKKKD",
    "DKKKKKKRRRRrKKKKKKKKKKKD",
    "DKKKKKKRRRRrKKKKKKKKKKKD",
    "DKKKRRRRRRRRRRrKKKKKKKKD",
    "DKKKRWRRRRRRRRrKKKKKKKKD",
    "DKKRRWRYYYYYRRRrKKKKKKKD",
    ".DKRRRRRRRRRRRRrKKKKKKD.",
    "..DKKKKKKKKKKKKKKKKKKD..",
    "...DDDDDDDDDDDDDDDDDD...",
]

ICON_32 = [
    "....DDDDDDDDDDDDDDDDDDDDDDDD....",
    "..DDKKKKKKKKKKKKKKKKKKKKKKKKDD..",
    ".DKKKKKKKKKKKKKKKKKKKKKKKKKKKKD.",
    ".DKKKKKKKKKKKKKKKKKKKKKKKKKGYKD.",
    "DKKKKKKKKKKKKKKKKKKKKKKKKGGYGKKD",
    "DKKKKKKKKKKKKKKKKKKKKKKGGgYgGKKD",
    "DKKKKKKKKKKKKKKKKKKKKKGgGYGGGKKD",
    "DKKKKKKKKKKKKKKKKKKKKGGGYgGgKKKD",
    "DKKKKKKKKKKKKKKKKKKKGgGYGGGGKKKD",
    "DKKKKKKKKKKKKKKKKKKGGGYgGgGKKKKD",
    "DKKKKKKKKKKKKKKKKKgGGYGGGGKKKKKD",
    "DKKKKKKKKKKKKKKKKGGgYgGgGKKKKKKD",
    "DKKKKKKKKKKKKKKKGGGYGGGGKKKKKKKD",
    "DKKKKKKKKKKKKKKgGGYgGgKKKKKKKKKD",
    "DKKKKKKKKKKKKKKGGYGGGKKKKKKKKKKD",
    "DKKKKKKKKKKKKKKgYgGKKKKKKKKKKKKD",
    "DKKKKKKKKKKKKKKYGKKKKKKKKKKKKKKD",
    "DKKKKKKKKKKKKKYKKKKKKKKKKKKKKKKD",
    "DKKKKKKKKKKKKYKKKKKKKKKKKKKKKKKD",
    "DKKKKKKKKKKKYKKKKKKKKKKKKKKKKKKD",
    "DKKKKKKKYYYYYYYYYKKKKKKKKKKKKKKD",
    "DKKKKKKKYYYYYYYYYKKKKKKKKKKKKKKD",
    "DKKKKKKKKKRRRRRrKKKKKKKKKKKKKKKD",
    "DKKKKKKKKKRRRRRrKKKKKKKKKKKKKKKD",
    "DKKKKRRRRRRRRRRRRRRrKKKKKKKKKKKD",
    "DKKKKRWRRRRRRRRRRRRrKKKKKKKKKKKD",
    "DKKKRRWRRYYYYYYYRRRRrKKKKKKKKKKD",
    "DKKKRRWRRYRRRRRYRRRRrKKKKKKKKKKD",
    ".DKRRRRRRYYYYYYYRRRRRrKKKKKKKKD.",
    ".DKRRRRRRRRRRRRRRRRRRrKKKKKKKKD.",
    "..DDKKKKKKKKKKKKKKKKKKKKKKKKDD..",
    "....DDDDDDDDDDDDDDDDDDDDDDDD....",
]


def pixels_of(drawing, repeat=1):
    """RGBA rows of a drawing in letters, each pixel repeated `repeat` times both ways."""
    rows = []
    for line in drawing:
        row = [COLOURS[ch] for ch in line for _ in range(repeat)]
        rows += [row] * repeat
    return rows


# The large drawing, in units of the tile: (0, 0) top left, (1, 1) bottom right.
TILE_INSET, TILE_RADIUS, EDGE = 0.02, 0.17, 0.025
NIB, TIP = (0.34, 0.66), (0.90, 0.09)


def in_rounded_square(x, y, inset, radius):
    lo, hi = inset + radius, 1 - inset - radius
    dx = max(lo - x, 0.0, x - hi)
    dy = max(lo - y, 0.0, y - hi)
    return dx * dx + dy * dy <= radius * radius and inset <= x <= 1 - inset and inset <= y <= 1 - inset


def quill_colour(x, y):
    """The feather's colour at a point, or None: a shaft from the nib to the tip, a vane round
    its upper two thirds with barbs across it."""
    length = math.hypot(TIP[0] - NIB[0], TIP[1] - NIB[1])
    ux, uy = (TIP[0] - NIB[0]) / length, (TIP[1] - NIB[1]) / length
    px, py = x - NIB[0], y - NIB[1]
    along, across = px * ux + py * uy, px * -uy + py * ux
    t = along / length
    if not 0 <= t <= 1:
        return None
    if abs(across) <= 0.013:
        return "Y"
    if t > 0.33:
        bulge = math.sin(math.pi * (t - 0.33) / 0.67) ** 0.7
        half = (0.15 if across < 0 else 0.10) * bulge
        if abs(across) <= half:
            barb = (along + abs(across) * 0.9) % 0.055
            return "g" if barb < 0.012 else "G"
    return None


def bottle_colour(x, y):
    """The inkwell's colour at a point, or None: rim, neck, and a squat body with a label."""
    if 0.61 <= y <= 0.655 and 0.25 <= x <= 0.47:
        return "Y"
    if 0.655 < y <= 0.72 and 0.28 <= x <= 0.44:
        return "r" if x > 0.41 else "R"
    if 0.72 < y <= 0.90:
        widen = (y - 0.72) / 0.18 * 0.05
        left, right = 0.14 - widen, 0.58 + widen
        if left <= x <= right:
            if 0.26 <= x <= 0.48 and 0.77 <= y <= 0.86:
                inner = 0.28 <= x <= 0.46 and 0.79 <= y <= 0.84
                return "R" if inner else "Y"
            if 0.18 <= x <= 0.21 and 0.75 <= y <= 0.85:
                return "W"
            return "r" if x > right - 0.06 else "R"
    return None


def large_colour(x, y):
    if not in_rounded_square(x, y, TILE_INSET, TILE_RADIUS):
        return COLOURS["."]
    if not in_rounded_square(x, y, TILE_INSET + EDGE, TILE_RADIUS - EDGE):
        return COLOURS["D"]
    return COLOURS[bottle_colour(x, y) or quill_colour(x, y) or "K"]


def mean_pixel(colours):
    """The alpha-weighted mean of RGBA colours: transparent ones add no colour."""
    total, count = [0, 0, 0, 0], 0
    for colour in colours:
        for k in range(3):
            total[k] += colour[k] * colour[3]
        total[3] += colour[3]
        count += 1
    if total[3] == 0:
        return (0, 0, 0, 0)
    return tuple(round(total[k] / total[3]) for k in range(3)) + (round(total[3] / count),)


def large_drawing(size=512, samples=4):
    """The large drawing: each pixel the mean of samples x samples points."""
    offsets = [(i + 0.5) / samples for i in range(samples)]
    return [[mean_pixel(large_colour((c + dx) / size, (r + dy) / size)
                        for dy in offsets for dx in offsets)
             for c in range(size)] for r in range(size)]


def reduced(image, factor):
    """The image made `factor` times smaller: each pixel the mean of the square it covers."""
    size = len(image) // factor
    return [[mean_pixel(image[r * factor + i][c * factor + j]
                        for i in range(factor) for j in range(factor))
             for c in range(size)] for r in range(size)]


def write_png(path, rows):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    path.write_bytes(png)


def icons():
    for drawing in (ICON_16, ICON_24, ICON_32):
        assert len(drawing) == len(drawing[0]) and all(len(l) == len(drawing) for l in drawing)
    large = large_drawing()
    return {16: pixels_of(ICON_16), 32: pixels_of(ICON_32), 48: pixels_of(ICON_24, 2),
            64: reduced(large, 8), 128: reduced(large, 4), 256: reduced(large, 2)}


def preview(path, made, scale=2):
    grey = (0x80, 0x80, 0x80, 255)
    width = sum(size * scale + 8 for size in made) + 8
    height = max(made) * scale + 16
    canvas = [[grey] * width for _ in range(height)]
    x0 = 8
    for size, rows in made.items():
        for r in range(size * scale):
            for c in range(size * scale):
                p = rows[r // scale][c // scale]
                a = p[3] / 255
                canvas[8 + r][x0 + c] = tuple(round(p[k] * a + grey[k] * (1 - a)) for k in range(3)) + (255,)
        x0 += size * scale + 8
    write_png(path, canvas)


def main(argv):
    made = icons()
    if len(argv) == 3 and argv[1] == "--preview":
        preview(pathlib.Path(argv[2]), made)
        return 0
    OUT.mkdir(parents=True, exist_ok=True)
    for size, rows in made.items():
        write_png(OUT / f"quillomatic-{size}.png", rows)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
