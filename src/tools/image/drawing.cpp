// Fitting drawings to a screen or a width, and giving their pixels colour numbers.
#include <stb_image_resize.h>

#include <algorithm>
#include <cmath>

#include "convert/ordered_dither.h"
#include "convert/picture_png.h"
#include "frontend/render/png_io.h"
#include "tools/image/image_options.h"

namespace quill::image_tool {

namespace {

constexpr std::uint8_t kHalfTransparent = 128;
constexpr int kRgba = 4;

std::vector<std::uint8_t> rgbaBytes(const Drawing& d) {
    std::vector<std::uint8_t> bytes(d.frame.pixels.size() * kRgba);
    for (std::size_t i = 0; i < d.frame.pixels.size(); ++i) {
        bytes[i * kRgba] = d.frame.pixels[i].r;
        bytes[i * kRgba + 1] = d.frame.pixels[i].g;
        bytes[i * kRgba + 2] = d.frame.pixels[i].b;
        bytes[i * kRgba + 3] = d.alpha[i];
    }
    return bytes;
}

}  // namespace

Drawing scaledDrawing(const Drawing& drawing, int width, int height) {
    const render::Frame& in = drawing.frame;
    if (in.width == width && in.height == height) return drawing;
    const std::vector<std::uint8_t> source = rgbaBytes(drawing);
    std::vector<std::uint8_t> scaled(static_cast<std::size_t>(width) * height * kRgba);
    if (stbir_resize_uint8_srgb(source.data(), in.width, in.height, 0, scaled.data(), width, height,
                                0, kRgba, 3, 0) == 0)
        throw ToolError("the drawing could not be scaled");
    Drawing out{render::Frame(width, height, render::Unfilled{}),
                std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height)};
    for (std::size_t i = 0; i < out.alpha.size(); ++i) {
        const std::uint8_t* p = scaled.data() + i * kRgba;
        out.frame.pixels[i] = {p[0], p[1], p[2]};
        out.alpha[i] = p[3];
    }
    return out;
}

int shownRows(const Drawing& drawing, int width, cga::ScreenMode mode) {
    // A pixel of the mode is this many times as tall as wide on a 4:3 display.
    const render::PixelAspect pixel = render::aspectFor4by3(cga::pixelWidth(mode), cga::kScanLines);
    const double tall = double(pixel.xPixelsPerUnit) / pixel.yPixelsPerUnit;
    return std::max(1, static_cast<int>(std::lround(double(width) * drawing.frame.height /
                                                    drawing.frame.width / tall)));
}

Drawing fitToScreen(const Drawing& drawing, cga::ScreenMode mode) {
    const int screenWidth = cga::pixelWidth(mode);
    const int screenHeight = cga::kScanLines;
    const render::Frame& in = drawing.frame;
    if (in.width == screenWidth && in.height == screenHeight) return drawing;
    // The screen as shown is a 4:3 picture of square pixels, screenWidth wide.
    const double shownHeight = screenWidth * 3.0 / 4.0;
    const double factor = std::min(screenWidth / double(in.width), shownHeight / in.height);
    const int width = std::clamp(static_cast<int>(std::lround(in.width * factor)), 1, screenWidth);
    const int height =
        std::clamp(static_cast<int>(std::lround(in.height * factor * screenHeight / shownHeight)),
                   1, screenHeight);
    const Drawing scaled = scaledDrawing(drawing, width, height);
    Drawing fitted{render::Frame(screenWidth, screenHeight),
                   std::vector<std::uint8_t>(static_cast<std::size_t>(screenWidth) * screenHeight)};
    const int left = (screenWidth - width) / 2;
    const int top = (screenHeight - height) / 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t from = static_cast<std::size_t>(y) * width + x;
            fitted.frame.at(left + x, top + y) = scaled.frame.pixels[from];
            fitted.alpha[static_cast<std::size_t>(top + y) * screenWidth + left + x] =
                scaled.alpha[from];
        }
    }
    return fitted;
}

std::vector<std::uint8_t> colourNumbers(const Drawing& drawing, std::span<const cga::Rgb> colours,
                                        bool dither) {
    std::vector<std::uint8_t> numbers = dither
                                            ? convert::ditheredColourNumbers(drawing.frame, colours)
                                            : convert::colourNumbers(drawing.frame, colours);
    for (std::size_t i = 0; i < numbers.size(); ++i)
        if (drawing.alpha[i] < kHalfTransparent) numbers[i] = 0;
    return numbers;
}

}  // namespace quill::image_tool
