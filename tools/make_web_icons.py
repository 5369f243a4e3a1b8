#!/usr/bin/env python3
"""Draws the web page's icons from the title's mark (assets/title/mark.png, the quill in its
inkwell), its pixels enlarged without smoothing on the black of the PC's screen, as PNGs in
src/frontend/web/page/:

  icon-192.png       192 x 192  the page's icon (the browser's tab, a phone's home screen)
  icon-512.png       512 x 512  the installed app's icon
  icon-maskable.png  512 x 512  the same with room to spare, for launchers that crop icons
                                (the mark within the middle 80 %)

Only needs to run when the mark changes. Usage: tools/make_web_icons.py
"""

import pathlib
import struct
import zlib

REPO = pathlib.Path(__file__).resolve().parent.parent
MARK = REPO / "assets/title/mark.png"
OUT = REPO / "src/frontend/web/page"
ICONS = [("icon-192.png", 192, 3), ("icon-512.png", 512, 8), ("icon-maskable.png", 512, 5)]


def chunks(data):
    at = 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else b if pb <= pc else c


def read_palette_png(path):
    """The pixels of an 8-bit palette PNG as rows of (r, g, b)."""
    data = path.read_bytes()
    header, palette, packed = None, None, b""
    for kind, body in chunks(data):
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"IDAT":
            packed += body
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour != 3 or interlace:
        raise SystemExit(f"{path}: not an 8-bit palette PNG without interlace")
    raw = zlib.decompress(packed)
    rows, previous = [], bytearray(width)
    for y in range(height):
        line = raw[y * (width + 1):(y + 1) * (width + 1)]
        kind, row = line[0], bytearray(line[1:])
        for x in range(width):
            a = row[x - 1] if x else 0
            b, c = previous[x], previous[x - 1] if x else 0
            row[x] = (row[x] + [0, a, b, (a + b) // 2, paeth(a, b, c)][kind]) & 0xFF
        rows.append([palette[i] for i in row])
        previous = row
    return rows


def write_png(path, rows):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                     chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def icon(mark, size, scale):
    height, width = len(mark) * scale, len(mark[0]) * scale
    top, left = (size - height) // 2, (size - width) // 2
    canvas = [[(0, 0, 0)] * size for _ in range(size)]
    for y in range(height):
        for x in range(width):
            canvas[top + y][left + x] = mark[y // scale][x // scale]
    return canvas


def main():
    mark = read_palette_png(MARK)
    for name, size, scale in ICONS:
        write_png(OUT / name, icon(mark, size, scale))
        print(OUT / name)


if __name__ == "__main__":
    main()
