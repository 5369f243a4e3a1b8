#!/usr/bin/env python3
"""Draws the demo drive's screen image and picture, our own artwork, as palette PNGs in
assets/demo/. quill-image turns them into the drive's STAGE.SCN and BOAT.PIC.

Both use the colours of palette 1 on background 1 (what the demo show sets before it loads
them): 0 blue (the background), 1 cyan, 2 magenta, 3 light grey.

  stage.png  320 x 200  a night harbour: stars, a moon, hills, a lighthouse and the sea,
                        whose surface is row 150 (the show's horizon)
  boat.png    40 x 24   a small sailing boat; colour 0 is left untouched by the drawing

Usage: tools/make_demo_art.py [--show NAME]
  --show NAME     print one image as text instead of writing the files
"""

import math
import pathlib
import random
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import make_title_art  # noqa: E402  (the PNG writer is shared)

REPO = pathlib.Path(__file__).resolve().parent.parent
OUT = REPO / "assets/demo"
PALETTE = [(0, 0, 0xAA), (0, 0xAA, 0xAA), (0xAA, 0, 0xAA), (0xAA, 0xAA, 0xAA)]
BLUE, CYAN, MAGENTA, GREY = range(4)
SEA_ROW = 150


def blank(width, height):
    return [[BLUE] * width for _ in range(height)]


def draw_stage():
    width, height = 320, 200
    image = blank(width, height)
    stars = random.Random(1987)
    for _ in range(70):
        x, y = stars.randrange(width), stars.randrange(95)
        image[y][x] = GREY if stars.random() < 0.6 else CYAN
    # A crescent moon: a disc with a second, shifted disc cut out of it.
    for y in range(10, 50):
        for x in range(240, 290):
            inner = math.hypot((x - 262) / 1.2, y - 28) <= 16
            cut = math.hypot((x - 270) / 1.2, y - 24) <= 14
            if inner and not cut:
                image[y][x] = GREY
    # Two rows of hills, the far ones magenta, the near ones cyan.
    for x in range(width):
        far = 112 + 14 * math.sin(x / 37.0) + 6 * math.sin(x / 11.0 + 1.3)
        near = 132 + 9 * math.sin(x / 23.0 + 2.0) + 4 * math.sin(x / 7.0)
        for y in range(int(far), SEA_ROW):
            image[y][x] = MAGENTA
        for y in range(int(near), SEA_ROW):
            image[y][x] = CYAN
    # A lighthouse on the left with its beam.
    for y in range(84, SEA_ROW):
        half = 3 + (y - 84) // 14
        for x in range(30 - half, 31 + half):
            image[y][x] = GREY if (y // 8) % 2 == 0 else MAGENTA
    for y in range(76, 84):
        for x in range(26, 35):
            image[y][x] = CYAN
    for x in range(35, 110):
        spread = (x - 35) // 8
        for y in range(80 - spread, 81 + spread):
            if 0 <= y < height and image[y][x] == BLUE and (x + y) % 2 == 0:
                image[y][x] = GREY
    # The sea: its surface line on the horizon row and waves below it.
    for x in range(width):
        image[SEA_ROW][x] = GREY
    for y in range(SEA_ROW + 1, height):
        for x in range(width):
            wave = math.sin(x / 6.0 + y * 1.7) + math.sin(x / 17.0 - y / 3.0)
            image[y][x] = CYAN if wave > 1.1 else MAGENTA if wave < -1.5 else BLUE
    return image


def draw_boat():
    width, height = 40, 24
    image = blank(width, height)
    # The hull: a trapezium from row 17 to row 23, magenta with a grey rim.
    for y in range(17, 24):
        inset = (y - 17) // 2
        for x in range(2 + inset, 38 - inset):
            image[y][x] = GREY if y == 17 else MAGENTA
    # The mast and two sails.
    for y in range(1, 17):
        image[y][19] = GREY
    for y in range(2, 16):
        for x in range(20, 20 + (y - 1)):
            if x < 36:
                image[y][x] = CYAN
        for x in range(max(4, 19 - (y - 2) // 2 - 2), 19):
            if y > 5:
                image[y][x] = GREY
    image[0][19] = MAGENTA
    image[0][20] = MAGENTA
    return image


IMAGES = {"stage": draw_stage, "boat": draw_boat}


def main(argv):
    if len(argv) == 3 and argv[1] == "--show":
        for row in IMAGES[argv[2]]():
            print("".join(".+#*"[v] for v in row))
        return 0
    if len(argv) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    OUT.mkdir(parents=True, exist_ok=True)
    make_title_art.PALETTE = PALETTE
    for name, draw in IMAGES.items():
        make_title_art.write_png(OUT / f"{name}.png", draw())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
