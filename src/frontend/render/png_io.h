// PNG files of rendered frames, with the pixel shape of a 4:3 display recorded in them.
#pragma once

#include <cstdint>
#include <numeric>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "frontend/render/frame.h"

namespace quill::render {

// The shape of a pixel as PNG's pHYs chunk states it, in its unit "unknown": pixels per unit
// along x and along y. A pixel is xPixelsPerUnit / yPixelsPerUnit times as tall as it is wide.
// The 640 x 200 screens shown at 4:3 have 12 and 5 (each pixel 2.4 times taller than wide),
// the 320 x 200 screen 6 and 5 (1.2 times).
struct PixelAspect {
    std::uint32_t xPixelsPerUnit = 1;
    std::uint32_t yPixelsPerUnit = 1;
    friend constexpr bool operator==(PixelAspect, PixelAspect) = default;
};

// The pixel shape that shows `width` x `height` pixels (both positive) as a 4:3 picture, in
// lowest terms.
constexpr PixelAspect aspectFor4by3(int width, int height) {
    const auto x = static_cast<std::uint32_t>(3 * width);
    const auto y = static_cast<std::uint32_t>(4 * height);
    const std::uint32_t divisor = std::gcd(x, y);
    return {x / divisor, y / divisor};
}

inline PixelAspect displayAspect(const Frame& frame) {
    return aspectFor4by3(frame.width, frame.height);
}

// Raised when a PNG cannot be made, read or understood; the text says why.
struct PngError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// An 8-bit RGB PNG of the frame (width and height above 0) with a pHYs chunk of `aspect`.
// The bytes depend only on the frame and the aspect.
std::vector<std::uint8_t> encodePng(const Frame& frame, PixelAspect aspect);

// encodePng written to the file at `path`, replacing it. Raises PngError.
void writePng(const Frame& frame, const std::string& path, PixelAspect aspect);

struct DecodedPng {
    Frame frame;
    std::vector<std::uint8_t> alpha;    // one per pixel of the frame, 255 opaque, 0 transparent
    std::optional<PixelAspect> aspect;  // from the pHYs chunk, when there is one
};

// The largest PNG that is decoded: no side above kMaxPngSide pixels and no more than
// kMaxPngPixels pixels, so an image that claims enormous dimensions is refused before memory
// is taken for it.
inline constexpr std::uint32_t kMaxPngSide = 16384;
inline constexpr std::uint64_t kMaxPngPixels = 40'000'000;

// Any PNG (palette, grey or RGB, with or without alpha or a transparent colour, 1 to 16 bits)
// as 8-bit RGB with its alpha beside it. Raises PngError for bytes that are not a PNG, a PNG
// that ends early or is damaged, and one larger than the limits above.
DecodedPng decodePng(std::span<const std::uint8_t> bytes);

// decodePng of the file at `path`. Raises PngError.
Frame readPng(const std::string& path);

}  // namespace quill::render
