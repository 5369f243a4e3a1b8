// Facts of the IBM Color Graphics Adapter that the model and the renderer share.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace quill::cga {

// Display memory of the graphics modes.
inline constexpr std::size_t kVideoMemoryBytes = 16384;
inline constexpr std::size_t kOddBankOffset = 8192;
inline constexpr std::size_t kBytesPerScanLine = 80;
inline constexpr int kScanLines = 200;

// Byte offset of scan line y (0..199) in display memory: even lines in the first bank, odd
// lines in the second.
constexpr std::size_t scanLineOffset(int y) {
    return (y % 2 == 0 ? 0 : kOddBankOffset) + kBytesPerScanLine * static_cast<std::size_t>(y / 2);
}

// Where a pixel sits in its scan line: the byte (from the line's first) and the shift of the
// pixel's lowest bit. The leftmost pixel of a byte is in its highest bits: at 2 bits a pixel,
// pixel 0 is bits 7-6 and pixel 3 bits 1-0; at 1 bit, pixel 0 is bit 7 and pixel 7 bit 0.
struct PixelInLine {
    std::size_t byte;
    int shift;
};
constexpr PixelInLine pixelInLine(int bitsPerPixel, int x) {
    const int bit = x * bitsPerPixel;
    return {static_cast<std::size_t>(bit / 8), 8 - bitsPerPixel - bit % 8};
}
// A pixel's bits, unshifted: 3 at 2 bits a pixel, 1 at 1 bit.
constexpr std::uint8_t pixelMask(int bitsPerPixel) {
    return static_cast<std::uint8_t>((1 << bitsPerPixel) - 1);
}

enum class ScreenMode : std::uint8_t {
    Text80,     // 80 x 25 text, four pages
    Colour320,  // 320 x 200, four colours, 40 x 25 text grid
    Mono640,    // 640 x 200, two colours, 80 x 25 text grid
};

inline constexpr int kTextRows = 25;
inline constexpr int kTextColumns = 80;
inline constexpr int kTextPages = 4;
inline constexpr int kGlyphPixels = 8;  // glyph cells are 8 x 8

constexpr int pixelWidth(ScreenMode m) {
    return m == ScreenMode::Colour320 ? 320 : 640;
}
constexpr int gridColumns(ScreenMode m) {
    return m == ScreenMode::Colour320 ? 40 : 80;
}
constexpr int bitsPerPixel(ScreenMode m) {
    return m == ScreenMode::Colour320 ? 2 : 1;
}
constexpr int pageCount(ScreenMode m) {
    return m == ScreenMode::Text80 ? kTextPages : 1;
}
constexpr bool isGraphics(ScreenMode m) {
    return m != ScreenMode::Text80;
}

// Colour number that text is drawn in on the graphics screens.
constexpr int textColour(ScreenMode m) {
    return m == ScreenMode::Colour320 ? 3 : 1;
}

struct Rgb {
    std::uint8_t r, g, b;
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

// The adapter's 16 RGBI colours; colour 6 is brown (dark yellow with halved green).
inline constexpr std::array<Rgb, 16> kAdapterColours{{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// Adapter colours of the four-colour palettes' colours 1..3: palette 0 green, red, brown;
// palette 1 cyan, magenta, white. The bright set adds 8 to each.
inline constexpr std::array<std::array<int, 3>, 2> kPaletteColours{{{2, 4, 6}, {3, 5, 7}}};

// Text attribute byte: bits 0-3 foreground, bits 4-6 background, bit 7 blink.
inline constexpr std::uint8_t kBlinkBit = 0x80;
constexpr std::uint8_t textAttribute(int foreground, int background) {
    return static_cast<std::uint8_t>(((foreground & 16) ? kBlinkBit : 0) | ((background & 7) << 4) |
                                     (foreground & 15));
}
inline constexpr std::uint8_t kDefaultAttribute = textAttribute(7, 0);

}  // namespace quill::cga
