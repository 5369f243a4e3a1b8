#include "frontend/render/graphics_colours.h"
#include "frontend/render/render_modes.h"

namespace quill::render {
namespace {

// Every pixel of a graphics mode of `Bits` bits a pixel, in the colour its number stands for.
template <int Bits, class Colours>
Frame renderPixels(const DisplaySnapshot& snapshot, cga::ScreenMode mode, const Colours& colours) {
    Frame frame(cga::pixelWidth(mode), cga::kScanLines);
    for (int y = 0; y < frame.height; ++y) {
        const std::size_t line = cga::scanLineOffset(y);
        for (int x = 0; x < frame.width; ++x) {
            const cga::PixelInLine at = cga::pixelInLine(Bits, x);
            const std::uint8_t byte = snapshot.videoMemory[line + at.byte];
            frame.at(x, y) = colours[(byte >> at.shift) & cga::pixelMask(Bits)];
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
