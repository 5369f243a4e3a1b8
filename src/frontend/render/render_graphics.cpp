#include <array>
#include <cstring>

#include "frontend/render/graphics_colours.h"
#include "frontend/render/pixel_runs.h"
#include "frontend/render/render_modes.h"

namespace quill::render {
namespace {

// The pixels of one byte of display memory at `Bits` bits a pixel, leftmost first.
template <int Bits>
using BytePixels = std::array<cga::Rgb, 8 / Bits>;

// Every byte value's pixels in the colours their numbers stand for, placed by the same
// formula as the model's pixel memory.
template <int Bits, class Colours>
std::array<BytePixels<Bits>, 256> bytePixelTable(const Colours& colours) {
    std::array<BytePixels<Bits>, 256> table{};
    for (std::size_t value = 0; value < table.size(); ++value) {
        for (int x = 0; x < 8 / Bits; ++x) {
            const cga::PixelInLine at = cga::pixelInLine(Bits, x);
            table[value][static_cast<std::size_t>(x)] =
                colours[(value >> at.shift) & cga::pixelMask(Bits)];
        }
    }
    return table;
}

// The pixels of scan lines `rows` of a graphics mode of `Bits` bits a pixel, into a frame of
// the mode's size: each byte of display memory becomes its pixels at once, from a table made
// for the frame's colours.
template <int Bits, class Colours>
void renderPixelRows(const DisplaySnapshot& snapshot, const Colours& colours, const RowRuns& rows,
                     Frame& frame) {
    const auto table = bytePixelTable<Bits>(colours);
    for (const FrameRows& run : rows) {
        std::uint8_t* out = frameBytes(frame) + static_cast<std::size_t>(run.first) *
                                                    static_cast<std::size_t>(frame.width) *
                                                    sizeof(cga::Rgb);
        for (int y = run.first; y < run.last; ++y) {
            const std::uint8_t* line = snapshot.videoMemory.data() + cga::scanLineOffset(y);
            for (std::size_t byte = 0; byte < cga::kBytesPerScanLine; ++byte) {
                std::memcpy(out, table[line[byte]].data(), sizeof(BytePixels<Bits>));
                out += sizeof(BytePixels<Bits>);
            }
        }
    }
}

template <cga::ScreenMode Mode>
void renderModeRows(const DisplaySnapshot& snapshot, const RowRuns& rows, Frame& frame) {
    if constexpr (Mode == cga::ScreenMode::Colour320) {
        renderPixelRows<cga::bitsPerPixel(Mode)>(
            snapshot, colours320(snapshot.background, snapshot.palette, snapshot.brightPalette),
            rows, frame);
    } else {
        renderPixelRows<cga::bitsPerPixel(Mode)>(snapshot, kColours640, rows, frame);
    }
}

template <cga::ScreenMode Mode>
Frame renderMode(const DisplaySnapshot& snapshot) {
    Frame frame(cga::pixelWidth(Mode), cga::kScanLines, Unfilled{});
    renderModeRows<Mode>(snapshot, {{0, cga::kScanLines}}, frame);
    return frame;
}

}  // namespace

Frame renderColour320(const DisplaySnapshot& snapshot) {
    return renderMode<cga::ScreenMode::Colour320>(snapshot);
}

Frame renderMono640(const DisplaySnapshot& snapshot) {
    return renderMode<cga::ScreenMode::Mono640>(snapshot);
}

void renderGraphicsRows(const DisplaySnapshot& snapshot, const RowRuns& rows, Frame& frame) {
    if (snapshot.mode == cga::ScreenMode::Colour320) {
        renderModeRows<cga::ScreenMode::Colour320>(snapshot, rows, frame);
    } else {
        renderModeRows<cga::ScreenMode::Mono640>(snapshot, rows, frame);
    }
}

}  // namespace quill::render
