// Pixels in the adapter's interleaved display memory. 320 x 200: 2 bits a pixel, 4 pixels a
// byte, the leftmost in bits 7-6. 640 x 200: 1 bit a pixel, the leftmost in bit 7. Pure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "console/model/cga.h"
#include "console/model/display_snapshot.h"

namespace quill {

// Where one pixel's bits lie.
struct PixelPlace {
    std::size_t byte;
    int shift;          // of the pixel's lowest bit
    std::uint8_t mask;  // the pixel's bits, unshifted: 3 or 1
};

// The place of pixel (x, y) in a graphics mode; nullopt off the screen or in the text mode.
std::optional<PixelPlace> pixelPlace(cga::ScreenMode mode, int x, int y);

// The highest colour number of a mode: 3 at 320 x 200, 1 at 640 x 200, -1 in the text mode.
constexpr int highestColour(cga::ScreenMode mode) {
    return cga::isGraphics(mode) ? (1 << cga::bitsPerPixel(mode)) - 1 : -1;
}

// The colour number of a pixel, -1 off the screen.
int readPixel(const VideoMemoryBytes& memory, cga::ScreenMode mode, int x, int y);
// Sets a pixel's colour number (masked to the mode's bits); off the screen nothing happens.
void writePixel(VideoMemoryBytes& memory, cga::ScreenMode mode, int x, int y, int colour);
// Exclusive-or of a colour number into a pixel; off the screen nothing happens.
void xorPixel(VideoMemoryBytes& memory, cga::ScreenMode mode, int x, int y, int colour);

}  // namespace quill
