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

// Every pixel of a graphics mode of `Bits` bits a pixel: each byte of display memory becomes
// its pixels at once, from a table made for the frame's colours.
template <int Bits, class Colours>
Frame renderPixels(const DisplaySnapshot& snapshot, cga::ScreenMode mode, const Colours& colours) {
    const auto table = bytePixelTable<Bits>(colours);
    Frame frame(cga::pixelWidth(mode), cga::kScanLines, Unfilled{});
    std::uint8_t* out = frameBytes(frame);
    for (int y = 0; y < frame.height; ++y) {
        const std::uint8_t* line = snapshot.videoMemory.data() + cga::scanLineOffset(y);
        for (std::size_t byte = 0; byte < cga::kBytesPerScanLine; ++byte) {
            std::memcpy(out, table[line[byte]].data(), sizeof(BytePixels<Bits>));
            out += sizeof(BytePixels<Bits>);
        }
    }
    return frame;
}

}  // namespace

Frame renderColour320(const DisplaySnapshot& snapshot) {
    constexpr cga::ScreenMode mode = cga::ScreenMode::Colour320;
    return renderPixels<cga::bitsPerPixel(mode)>(
        snapshot, mode, colours320(snapshot.background, snapshot.palette, snapshot.brightPalette));
}

Frame renderMono640(const DisplaySnapshot& snapshot) {
    constexpr cga::ScreenMode mode = cga::ScreenMode::Mono640;
    return renderPixels<cga::bitsPerPixel(mode)>(snapshot, mode, kColours640);
}

}  // namespace quill::render
