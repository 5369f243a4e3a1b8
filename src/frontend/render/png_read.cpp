#include <csetjmp>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "frontend/render/png_handles.h"
#include "frontend/render/png_io.h"

namespace quill::render {
namespace {

constexpr int kRgbaBytes = 4;
constexpr std::size_t kSignatureBytes = 8;

struct ByteSource {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

void readFromSpan(png_structp png, png_bytep data, png_size_t length) {
    auto* source = static_cast<ByteSource*>(png_get_io_ptr(png));
    if (source->bytes.size() - source->position < length) png_error(png, "PNG data ends early");
    std::memcpy(data, source->bytes.data() + source->position, length);
    source->position += length;
}

// Asks libpng to deliver every kind of PNG as 8-bit RGBA (opaque where it has no alpha).
void requestRgba8(png_structp png, png_infop info) {
    const png_byte colourType = png_get_color_type(png, info);
    if (colourType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_expand_gray_1_2_4_to_8(png);
        png_set_gray_to_rgb(png);
    }
    if (png_get_valid(png, info, PNG_INFO_tRNS) != 0) png_set_tRNS_to_alpha(png);
    png_set_strip_16(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
}

// Raised as an exception, not through libpng, so that the text's string is destroyed.
void refuseEnormous(png_uint_32 width, png_uint_32 height) {
    if (width <= kMaxPngSide && height <= kMaxPngSide &&
        static_cast<std::uint64_t>(width) * height <= kMaxPngPixels)
        return;
    const std::string text = "the PNG is " + std::to_string(width) + " x " +
                             std::to_string(height) + " pixels, more than the " +
                             std::to_string(kMaxPngSide) + " a side or " +
                             std::to_string(kMaxPngPixels) + " in all that are read";
    throw PngError(text);
}

}  // namespace

DecodedPng decodePng(std::span<const std::uint8_t> bytes) {
    DecodedPng decoded;
    std::vector<std::uint8_t> rgba;
    std::vector<png_bytep> rows;
    ByteSource source{bytes};
    PngReadHandles handles;
    if (bytes.size() < kSignatureBytes || png_sig_cmp(bytes.data(), 0, kSignatureBytes) != 0)
        throw PngError("not a PNG file");
    if (setjmp(png_jmpbuf(handles.png))) throw PngError(handles.error.text.data());

    png_set_read_fn(handles.png, &source, readFromSpan);
    png_read_info(handles.png, handles.info);
    const png_uint_32 width = png_get_image_width(handles.png, handles.info);
    const png_uint_32 height = png_get_image_height(handles.png, handles.info);
    refuseEnormous(width, height);
    requestRgba8(handles.png, handles.info);
    png_read_update_info(handles.png, handles.info);
    if (png_get_rowbytes(handles.png, handles.info) != width * kRgbaBytes) {
        png_error(handles.png, "PNG does not convert to 8-bit RGBA");
    }
    rgba.resize(static_cast<std::size_t>(width) * height * kRgbaBytes);
    rows.resize(height);
    for (std::size_t y = 0; y < height; ++y) rows[y] = rgba.data() + y * width * kRgbaBytes;
    png_read_image(handles.png, rows.data());
    png_read_end(handles.png, nullptr);

    png_uint_32 xPerUnit = 0, yPerUnit = 0;
    int unit = 0;
    if (png_get_pHYs(handles.png, handles.info, &xPerUnit, &yPerUnit, &unit) != 0) {
        decoded.aspect = PixelAspect{xPerUnit, yPerUnit};
    }
    decoded.frame = Frame(static_cast<int>(width), static_cast<int>(height));
    decoded.alpha.resize(decoded.frame.pixels.size());
    for (std::size_t i = 0; i < decoded.frame.pixels.size(); ++i) {
        const std::uint8_t* p = rgba.data() + i * kRgbaBytes;
        decoded.frame.pixels[i] = {p[0], p[1], p[2]};
        decoded.alpha[i] = p[3];
    }
    return decoded;
}

Frame readPng(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw PngError("cannot open " + path);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    return decodePng(bytes).frame;
}

}  // namespace quill::render
