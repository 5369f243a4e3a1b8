/*
 * Turns a graphics screen into a sixel sequence in three steps. sixelPlace chooses the pixel size
 * and the cells covered, scaledScreen samples video memory into adapter colour numbers at that
 * size, and encodeSixel writes those numbers out. The encoder goes over each band once per colour
 * in use, so the colours of a band are laid over one another.
 */
#include "frontend/terminal/sixel.h"

#include <algorithm>
#include <array>

#include "frontend/render/graphics_colours.h"

namespace quill::terminal {

namespace {

constexpr int kBandRows = 6;
constexpr int kShortestRepeat = 4;  // "!4x" is no longer than "xxxx"

// Rounds to the nearest percent: 170 gives 17127 / 255 = 67, and 255 gives exactly 100.
int percent(std::uint8_t level) {
    return (level * 100 + 127) / 255;
}

void appendRun(std::string& out, char sixel, int count) {
    if (count >= kShortestRepeat) {
        out += '!' + std::to_string(count) + sixel;
    } else {
        out.append(static_cast<std::size_t>(count), sixel);
    }
}

// One colour's sixels in the band from `top`, without the empty ones at the row's end.
std::string bandOfColour(const IndexedImage& image, int top, std::uint8_t colour) {
    std::string out;
    char run = 0;
    int count = 0;
    int empty = 0;  // sixels with no pixel set, not yet written
    for (int x = 0; x < image.width; ++x) {
        int bits = 0;
        // The last band is shorter when the height is no multiple of six; its absent rows stay
        // unset.
        for (int k = 0; k < kBandRows && top + k < image.height; ++k) {
            const std::size_t at =
                static_cast<std::size_t>(top + k) * static_cast<std::size_t>(image.width) +
                static_cast<std::size_t>(x);
            // Bit 0 is the band's top row, so a full column is 63 and is written as '~'.
            if (image.pixels[at] == colour) bits |= 1 << k;
        }
        const char sixel = static_cast<char>('?' + bits);
        // Empty columns are only counted until a set one follows. Those at the row's end are
        // therefore never written.
        if (bits == 0) {
            ++empty;
            continue;
        }
        // The gap becomes a run of its own, written when the set column below differs from '?'.
        // Column bits 1,1,0,0,0,0,1 give "@@!4?@".
        if (empty > 0) {
            appendRun(out, run, count);
            run = '?';
            count = empty;
            empty = 0;
        }
        if (sixel == run) {
            ++count;
        } else {
            appendRun(out, run, count);
            run = sixel;
            count = 1;
        }
    }
    appendRun(out, run, count);
    return out;
}

}  // namespace

std::string encodeSixel(const IndexedImage& image) {
    std::array<bool, 16> used{};
    for (const std::uint8_t p : image.pixels) used[p & 15] = true;
    // The second parameter, 1, leaves unset pixels as they are, which lets one colour's pass keep
    // what the others drew.
    std::string out =
        "\x1bP0;1;0q\"1;1;" + std::to_string(image.width) + ';' + std::to_string(image.height);
    for (std::size_t c = 0; c < used.size(); ++c) {
        if (!used[c]) continue;
        const cga::Rgb rgb = cga::kAdapterColours[c];
        out += '#' + std::to_string(c) + ";2;" + std::to_string(percent(rgb.r)) + ';' +
               std::to_string(percent(rgb.g)) + ';' + std::to_string(percent(rgb.b));
    }
    for (int top = 0; top < image.height; top += kBandRows) {
        // '-' goes down to the next band, while '$' below returns to the left edge of the same
        // one.
        if (top > 0) out += '-';
        bool first = true;
        for (std::size_t c = 0; c < used.size(); ++c) {
            if (!used[c]) continue;
            const std::string sixels = bandOfColour(image, top, static_cast<std::uint8_t>(c));
            // A colour used elsewhere in the image may be absent from this band.
            if (sixels.empty()) continue;
            if (!first) out += '$';
            out += '#' + std::to_string(c) + sixels;
            first = false;
        }
    }
    out += "\x1b\\";
    return out;
}

IndexedImage scaledScreen(const DisplaySnapshot& s, int width, int height) {
    IndexedImage image{width, height,
                       std::vector<std::uint8_t>(static_cast<std::size_t>(width) *
                                                 static_cast<std::size_t>(height))};
    // The 640 mode has two colours; the zeros only fill the array to the common size.
    const std::array<std::uint8_t, 4> colours =
        s.mode == cga::ScreenMode::Colour320
            ? render::adapterColours320(s.background, s.palette, s.brightPalette)
            : std::array<std::uint8_t, 4>{render::kAdapterColours640[0],
                                          render::kAdapterColours640[1], 0, 0};
    const int bits = cga::bitsPerPixel(s.mode);
    const int screenWidth = cga::pixelWidth(s.mode);
    // Each column's byte and shift are the same on every line, so they are worked out once.
    // Sampling at pixel centres spreads the source evenly: 320 pixels to 640 takes each one twice.
    std::vector<cga::PixelInLine> columns;
    for (int x = 0; x < width; ++x)
        columns.push_back(cga::pixelInLine(bits, (2 * x + 1) * screenWidth / (2 * width)));
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* line =
            s.videoMemory.data() +
            cga::scanLineOffset((2 * y + 1) * cga::kScanLines / (2 * height));
        for (int x = 0; x < width; ++x) {
            const cga::PixelInLine at = columns[static_cast<std::size_t>(x)];
            const int value = (line[at.byte] >> at.shift) & cga::pixelMask(bits);
            image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                         static_cast<std::size_t>(x)] = colours[static_cast<std::size_t>(value)];
        }
    }
    return image;
}

// Both cell sizes must be above zero, as they are divided by. With 80 x 25 cells of 10 x 20 pixels
// the room is 800 x 480, so the image is 640 x 480 and covers 64 x 24 cells from column 8, row 0.
SixelPlace sixelPlace(TerminalSize size, CellPixels cell) {
    const int roomWidth = size.columns * cell.width;
    const int roomHeight = std::max(0, size.rows - 1) * cell.height;
    const int width = std::min(roomWidth, roomHeight * 4 / 3);
    const int height = width * 3 / 4;
    // Rounds up, so a cell the image covers only in part still counts as covered.
    const auto cellsFor = [](int pixels, int per) { return (pixels + per - 1) / per; };
    PictureArea cells{0, 0, cellsFor(width, cell.width), cellsFor(height, cell.height)};
    cells.left = (size.columns - cells.columns) / 2;
    cells.top = (size.rows - 1 - cells.rows) / 2;
    return {cells, width, height};
}

}  // namespace quill::terminal
