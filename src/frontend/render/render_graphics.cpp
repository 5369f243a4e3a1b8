#include "frontend/render/graphics_colours.h"
#include "frontend/render/render_modes.h"

namespace quill::render {
namespace {

constexpr int kPixelsPerByte320 = 4;
constexpr int kPixelsPerByte640 = 8;

}  // namespace

Frame renderColour320(const DisplaySnapshot& snapshot) {
    const auto colours = colours320(snapshot.background, snapshot.palette, snapshot.brightPalette);
    Frame frame(cga::pixelWidth(cga::ScreenMode::Colour320), cga::kScanLines);
    for (int y = 0; y < frame.height; ++y) {
        const std::size_t line = cga::scanLineOffset(y);
        for (int x = 0; x < frame.width; ++x) {
            const std::uint8_t byte = snapshot.videoMemory[line + x / kPixelsPerByte320];
            const int shift = 6 - 2 * (x % kPixelsPerByte320);  // leftmost pixel in bits 7-6
            frame.at(x, y) = colours[(byte >> shift) & 3];
        }
    }
    return frame;
}

Frame renderMono640(const DisplaySnapshot& snapshot) {
    Frame frame(cga::pixelWidth(cga::ScreenMode::Mono640), cga::kScanLines);
    for (int y = 0; y < frame.height; ++y) {
        const std::size_t line = cga::scanLineOffset(y);
        for (int x = 0; x < frame.width; ++x) {
            const std::uint8_t byte = snapshot.videoMemory[line + x / kPixelsPerByte640];
            const int shift = 7 - x % kPixelsPerByte640;  // leftmost pixel in bit 7
            frame.at(x, y) = kColours640[(byte >> shift) & 1];
        }
    }
    return frame;
}

}  // namespace quill::render
