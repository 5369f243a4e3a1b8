#!/usr/bin/env python3
"""Builds src/console/model/character_rom_data.cpp: the 256 glyphs of code page 437, 8 x 8.

The glyphs come from the 8-line VGA console fonts of Debian's console-setup-linux package
(PSF fonts with a Unicode table, see docs/FONT.md). Each code's character is taken from
src/frontend/render/cp437.h, so the font and the text conversion cannot disagree. A glyph is
taken from the first font that lists the character as a glyph's own (first) Unicode value;
the fonts' secondary values are approximations (a double box line drawn as a single one, a
triangle drawn as an arrow) and are not used. A few characters are drawn here.

Usage: tools/make_cp437_font.py [--fonts DIR] [--show CODES | --chart FILE]
  --show 179,196,24   print those glyphs as text instead of writing the file
  --chart FILE        write a PNG chart of all 256 glyphs instead of writing the file
"""

import argparse
import gzip
import pathlib
import re
import struct
import sys

REPO = pathlib.Path(__file__).resolve().parent.parent
TABLE_HEADER = REPO / "src/frontend/render/cp437.h"
OUTPUT = REPO / "src/console/model/character_rom_data.cpp"

# Fonts in order of preference, all from console-setup-linux.
FONT_NAMES = ["FullCyrSlav-VGA8", "Lat15-VGA8"]

# Characters no font has as its own glyph, taken from a glyph of the same shape.
SAME_SHAPE = {"►": "▶", "◄": "◀"}

# Characters drawn as the mirror image of another (the reversed not sign).
MIRRORED = {"⌐": "¬"}

# Characters drawn here, in the fonts' style (7 columns used, the eighth mostly blank): those no
# font has, and the Greek letters, whose glyphs in the 8-line Greek fonts are other characters
# (box pieces, a sharp s, a division sign, three bars).
DRAWN = {
    "Γ": ["#######.",
          "##....#.",
          "##......",
          "##......",
          "##......",
          "##......",
          "##......",
          "........"],
    "Σ": ["#######.",
          "##...##.",
          ".##.....",
          "..##....",
          ".##.....",
          "##...##.",
          "#######.",
          "........"],
    "π": ["........",
          "........",
          "#######.",
          ".##.##..",
          ".##.##..",
          ".##.##..",
          ".##.##..",
          "........"],
    "σ": ["........",
          "........",
          ".######.",
          "##.##...",
          "##.##...",
          "##.##...",
          ".###....",
          "........"],
    "τ": ["........",
          "........",
          ".######.",
          "...##...",
          "...##...",
          "...##...",
          "....##..",
          "........"],
    "Φ": ["...##...",
          ".######.",
          "##.##.##",
          "##.##.##",
          "##.##.##",
          ".######.",
          "...##...",
          "........"],
    "Θ": [".#####..",
          "##...##.",
          "##...##.",
          "#######.",
          "##...##.",
          "##...##.",
          ".#####..",
          "........"],
    "Ω": [".#####..",
          "##...##.",
          "##...##.",
          "##...##.",
          ".##.##..",
          ".##.##..",
          "###.###.",
          "........"],
    "δ": ["..####..",
          ".##.....",
          "..##....",
          ".#####..",
          "##..##..",
          "##..##..",
          ".####...",
          "........"],
    "φ": ["........",
          ".....##.",
          ".#####..",
          "##..###.",
          "##.#.##.",
          "###..##.",
          ".#####..",
          "##......"],
    "ε": ["........",
          "........",
          "..####..",
          ".##.....",
          ".#####..",
          ".##.....",
          "..####..",
          "........"],
    "α": ["........",
          "........",
          ".###.##.",
          "##..##..",
          "##..##..",
          "##..##..",
          ".###.##.",
          "........"],
    "₧": ["#####...",
          "##..##..",
          "##..##..",
          "#####.#.",
          "##...##.",
          "##..####",
          "##...##.",
          "##...###"],
    "∞": ["........",
          "........",
          ".##.##..",
          "#..#..#.",
          "#..#..#.",
          ".##.##..",
          "........",
          "........"],
    "∩": ["........",
          ".####...",
          "##..##..",
          "##..##..",
          "##..##..",
          "##..##..",
          "##..##..",
          "........"],
    "≡": ["........",
          "#######.",
          "........",
          "#######.",
          "........",
          "#######.",
          "........",
          "........"],
}


def read_code_page():
    """The 256 characters of kCp437ToUnicode in cp437.h."""
    text = TABLE_HEADER.read_text(encoding="utf-8")
    block = text.split("kCp437ToUnicode{{", 1)[1].split("}};", 1)[0]
    literals = re.findall(r"U'(\\u[0-9A-Fa-f]{4}|\\.|[^'])'", block)
    chars = []
    for lit in literals:
        if lit.startswith("\\u"):
            chars.append(chr(int(lit[2:], 16)))
        elif lit.startswith("\\"):
            chars.append(lit[1])
        else:
            chars.append(lit)
    if len(chars) != 256:
        sys.exit(f"expected 256 characters in {TABLE_HEADER}, found {len(chars)}")
    return chars


def read_psf1(path):
    """Glyph rows and {character: glyph index} of a PSF1 font, own values only."""
    data = gzip.open(path).read()
    if data[0:2] != b"\x36\x04":
        sys.exit(f"{path}: not a PSF1 font")
    mode, height = data[2], data[3]
    if height != 8 or not mode & 2:
        sys.exit(f"{path}: need an 8-line font with a Unicode table")
    count = 512 if mode & 1 else 256
    glyphs = [list(data[4 + i * 8 : 4 + (i + 1) * 8]) for i in range(count)]
    own = {}
    pos = 4 + count * 8
    for index in range(count):
        first = True
        while True:
            (value,) = struct.unpack_from("<H", data, pos)
            pos += 2
            if value == 0xFFFF:
                break
            if value == 0xFFFE:  # start of a combining sequence
                first = False
                continue
            if first:
                own.setdefault(chr(value), index)
                first = False
    return glyphs, own


def rows_from_art(art):
    return [int(line.replace("#", "1").replace(".", "0"), 2) for line in art]


def mirror7(row):
    """Mirror a row within the 7 columns the fonts use."""
    return int(f"{row >> 1:07b}"[::-1], 2) << 1


def pick_glyphs(chars, fonts):
    def from_fonts(ch):
        for name, (glyphs, own) in fonts.items():
            if ch in own:
                return glyphs[own[ch]], name
        return None

    result = []
    for code, ch in enumerate(chars):
        found = (rows_from_art(DRAWN[ch]), "drawn") if ch in DRAWN else from_fonts(ch)
        if found is None and ch in SAME_SHAPE:
            rows, name = from_fonts(SAME_SHAPE[ch])
            found = rows, f"{name} {SAME_SHAPE[ch]}"
        if found is None and ch in MIRRORED:
            rows, name = from_fonts(MIRRORED[ch])
            found = [mirror7(r) for r in rows], f"{name} {MIRRORED[ch]} mirrored"
        if found is None:
            sys.exit(f"no glyph for code {code} ({ch!r})")
        result.append(found)
    return result


def check_distinct(chars, picked):
    seen = {}
    for code, (rows, _) in enumerate(picked):
        if not any(rows):
            continue
        key = bytes(rows)
        if key in seen:
            sys.exit(f"codes {seen[key]} and {code} ({chars[seen[key]]}, {chars[code]}) look alike")
        seen[key] = code


def show(chars, picked, codes):
    for code in codes:
        rows, source = picked[code]
        print(f"{code:3d} {chars[code]}  {' '.join(f'{r:02X}' for r in rows)}  ({source})")
        for r in rows:
            print("    " + "".join("#" if r & (0x80 >> i) else "." for i in range(8)))


def write_chart(picked, path):
    """A 16 x 16 chart of all glyphs, 4 times enlarged, as a grey-scale PNG, for a visual check."""
    import zlib

    scale, cell = 4, 10  # 8 pixels of glyph and 2 of gap per cell
    size = 16 * cell * scale
    image = bytearray(size * size)
    for code, (rows, _) in enumerate(picked):
        top, left = (code // 16) * cell, (code % 16) * cell
        for y in range(cell):
            for x in range(cell):
                on = y < 8 and x < 8 and rows[y] & (0x80 >> x)
                shade = 0 if on else (255 if y < 8 and x < 8 else 160)
                for dy in range(scale):
                    start = ((top + y) * scale + dy) * size + (left + x) * scale
                    image[start : start + scale] = bytes([shade]) * scale
    raw = b"".join(b"\0" + bytes(image[y * size : (y + 1) * size]) for y in range(size))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    header = struct.pack(">IIBBBBB", size, size, 8, 0, 0, 0, 0)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw))
    pathlib.Path(path).write_bytes(png + chunk(b"IEND", b""))


def describe(ch):
    return f"U+{ord(ch):04X}" if ch in " \u00a0" else ch


def write_data(chars, picked):
    lines = [
        "// Generated by tools/make_cp437_font.py from Debian's console-setup VGA8 fonts",
        "// (see docs/FONT.md). Do not edit; run the script again.",
        '#include "console/model/character_rom.h"',
        "",
        "namespace quill {",
        "",
        "// clang-format off",
        "const std::array<Glyph, 256> kCharacterRom{{",
    ]
    for code, (rows, source) in enumerate(picked):
        values = ", ".join(f"0x{r:02X}" for r in rows)
        lines.append(f"    {{{values}}},  // {code:02X} {describe(chars[code])} {source}")
    lines += ["}};", "// clang-format on", "", "}  // namespace quill", ""]
    OUTPUT.write_text("\n".join(lines), encoding="utf-8")
    print(f"wrote {OUTPUT.relative_to(REPO)}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--fonts", default="/usr/share/consolefonts")
    parser.add_argument("--show", help="comma-separated codes to print")
    parser.add_argument("--chart", help="write a PNG chart of all glyphs to this file")
    args = parser.parse_args()

    chars = read_code_page()
    fonts = {n: read_psf1(pathlib.Path(args.fonts) / f"{n}.psf.gz") for n in FONT_NAMES}
    picked = pick_glyphs(chars, fonts)
    check_distinct(chars, picked)
    if args.show:
        show(chars, picked, [int(c) for c in args.show.split(",")])
    elif args.chart:
        write_chart(picked, args.chart)
    else:
        write_data(chars, picked)


if __name__ == "__main__":
    main()
