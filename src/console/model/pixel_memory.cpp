#include "console/model/pixel_memory.h"

namespace quill {

std::optional<PixelPlace> pixelPlace(cga::ScreenMode mode, int x, int y) {
    if (!cga::isGraphics(mode)) return std::nullopt;
    if (x < 0 || x >= cga::pixelWidth(mode) || y < 0 || y >= cga::kScanLines) return std::nullopt;
    const int bits = cga::bitsPerPixel(mode);
    const cga::PixelInLine in = cga::pixelInLine(bits, x);
    return PixelPlace{cga::scanLineOffset(y) + in.byte, in.shift, cga::pixelMask(bits)};
}

int readPixel(const VideoMemoryBytes& memory, cga::ScreenMode mode, int x, int y) {
    const auto p = pixelPlace(mode, x, y);
    if (!p) return -1;
    return (memory[p->byte] >> p->shift) & p->mask;
}

void writePixel(VideoMemoryBytes& memory, cga::ScreenMode mode, int x, int y, int colour) {
    const auto p = pixelPlace(mode, x, y);
    if (!p) return;
    const auto bits = static_cast<std::uint8_t>(p->mask << p->shift);
    const auto value = static_cast<std::uint8_t>((colour & p->mask) << p->shift);
    memory[p->byte] = static_cast<std::uint8_t>((memory[p->byte] & ~bits) | value);
}

void xorPixel(VideoMemoryBytes& memory, cga::ScreenMode mode, int x, int y, int colour) {
    const auto p = pixelPlace(mode, x, y);
    if (!p) return;
    memory[p->byte] ^= static_cast<std::uint8_t>((colour & p->mask) << p->shift);
}

}  // namespace quill
