// thumbnail: a screen image or a picture as a small PNG for a file manager's thumbnailer.
#include <stb_image_resize.h>

#include <algorithm>
#include <cmath>

#include "console/model/image_format.h"
#include "frontend/render/png_io.h"
#include "tools/image/image_options.h"

namespace quill::image_tool {

namespace {

constexpr int kRgb = 3;
// A file of another name is a screen image when its data is the screen's whole memory or its
// even lines, as the file types of the desktop tell them apart.
constexpr std::uint16_t kScreenLengths[] = {16384, 8000};

ImageKind kindFor(const std::filesystem::path& in) {
    std::string extension = in.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (extension == ".SCN") return ImageKind::Screen;
    if (extension == ".PIC") return ImageKind::Picture;
    const std::vector<std::uint8_t> start = readFileStart(in, kImageHeaderBytes);
    if (start.size() < kImageHeaderBytes) return ImageKind::Picture;  // refused when read
    const auto length = static_cast<std::uint16_t>(start[5] | start[6] << 8);
    return std::find(std::begin(kScreenLengths), std::end(kScreenLengths), length) !=
                   std::end(kScreenLengths)
               ? ImageKind::Screen
               : ImageKind::Picture;
}

// Each pixel repeated `times` times in both directions: a small picture keeps its sharp pixels
// when it is then reduced to the thumbnail's size.
render::Frame repeated(const render::Frame& frame, int times) {
    render::Frame big(frame.width * times, frame.height * times);
    for (int y = 0; y < big.height; ++y)
        for (int x = 0; x < big.width; ++x) big.at(x, y) = frame.at(x / times, y / times);
    return big;
}

render::Frame resized(const render::Frame& frame, int width, int height) {
    std::vector<std::uint8_t> source(frame.pixels.size() * kRgb);
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        source[i * kRgb] = frame.pixels[i].r;
        source[i * kRgb + 1] = frame.pixels[i].g;
        source[i * kRgb + 2] = frame.pixels[i].b;
    }
    std::vector<std::uint8_t> scaled(static_cast<std::size_t>(width) * height * kRgb);
    if (stbir_resize_uint8_srgb(source.data(), frame.width, frame.height, 0, scaled.data(), width,
                                height, 0, kRgb, STBIR_ALPHA_CHANNEL_NONE, 0) == 0)
        throw ToolError("the picture could not be scaled");
    render::Frame out(width, height);
    for (std::size_t i = 0; i < out.pixels.size(); ++i)
        out.pixels[i] = {scaled[i * kRgb], scaled[i * kRgb + 1], scaled[i * kRgb + 2]};
    return out;
}

}  // namespace

void writeThumbnail(const std::filesystem::path& in, const std::filesystem::path& outFile, int size,
                    std::ostream& out) {
    const ColourChoice colours;
    const render::Frame frame = renderImageFile(in, kindFor(in), colours);
    // Shown at 4:3, each pixel is `tall` times as high as wide.
    const render::PixelAspect pixel =
        render::aspectFor4by3(cga::pixelWidth(colours.mode), cga::kScanLines);
    const double tall = double(pixel.xPixelsPerUnit) / pixel.yPixelsPerUnit;
    const double factor = std::min(size / double(frame.width), size / (frame.height * tall));
    const int width = std::clamp(static_cast<int>(std::lround(frame.width * factor)), 1, size);
    const int height =
        std::clamp(static_cast<int>(std::lround(frame.height * tall * factor)), 1, size);
    const int times = std::max(
        1, static_cast<int>(
               std::ceil(std::max(double(width) / frame.width, double(height) / frame.height))));
    const render::Frame thumbnail =
        resized(times > 1 ? repeated(frame, times) : frame, width, height);
    try {
        writeWholeFile(outFile, render::encodePng(thumbnail, render::PixelAspect{1, 1}));
    } catch (const render::PngError& e) {
        throw ToolError("cannot make " + outFile.string() + ": " + e.what());
    }
    out << "wrote " << outFile.string() << " (" << width << " x " << height << " pixels)\n";
}

}  // namespace quill::image_tool
