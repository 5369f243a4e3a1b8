#include <csetjmp>
#include <fstream>

#include "frontend/render/png_handles.h"
#include "frontend/render/png_io.h"

namespace quill::render {
namespace {

constexpr int kRgbBytes = 3;

std::vector<std::uint8_t> packRgb(const Frame& frame) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(frame.pixels.size() * kRgbBytes);
    for (const cga::Rgb pixel : frame.pixels)
        bytes.insert(bytes.end(), {pixel.r, pixel.g, pixel.b});
    return bytes;
}

void appendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

}  // namespace

std::vector<std::uint8_t> encodePng(const Frame& frame, PixelAspect aspect) {
    if (frame.width <= 0 || frame.height <= 0 ||
        frame.pixels.size() != static_cast<std::size_t>(frame.width) * frame.height) {
        throw PngError("frame has no pixels or the wrong number of them");
    }
    std::vector<std::uint8_t> rgb = packRgb(frame);
    std::vector<png_bytep> rows(static_cast<std::size_t>(frame.height));
    const std::size_t stride = static_cast<std::size_t>(frame.width) * kRgbBytes;
    for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = rgb.data() + y * stride;
    std::vector<std::uint8_t> out;
    PngWriteHandles handles;
    if (setjmp(png_jmpbuf(handles.png))) throw PngError(handles.error.text.data());

    png_set_write_fn(handles.png, &out, appendToVector, flushNothing);
    png_set_IHDR(handles.png, handles.info, static_cast<png_uint_32>(frame.width),
                 static_cast<png_uint_32>(frame.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(handles.png, handles.info, aspect.xPixelsPerUnit, aspect.yPixelsPerUnit,
                 PNG_RESOLUTION_UNKNOWN);
    png_write_info(handles.png, handles.info);
    png_write_image(handles.png, rows.data());
    png_write_end(handles.png, nullptr);
    return out;
}

void writePng(const Frame& frame, const std::string& path, PixelAspect aspect) {
    const std::vector<std::uint8_t> bytes = encodePng(frame, aspect);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) throw PngError("cannot write " + path);
}

}  // namespace quill::render
