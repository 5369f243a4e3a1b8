#include "console/model/pixel_memory.h"

namespace quill {

std::optional<PixelPlace> pixelPlace(cga::ScreenMode mode, int x, int y) {
    if (!cga::isGraphics(mode)) return std::nullopt;
    if (x < 0 || x >= cga::pixelWidth(mode) || y < 0 || y >= cga::kScanLines) return std::nullopt;
    const int bits = cga::bitsPerPixel(mode);
    const int bit = x * bits;  // from the line's first bit 7
    return PixelPlace{cga::scanLineOffset(y) + static_cast<std::size_t>(bit / 8),
                      8 - bits - bit % 8, static_cast<std::uint8_t>((1 << bits) - 1)};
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
