// Reading a user's drawing or photo: PNG by libpng, as everywhere in the program; JPEG, BMP and
// GIF (its first picture) by stb_image (stb_decoder.h). Each is known by its first bytes, its
// size is checked before it is decoded, and a JPEG is turned as its Exif orientation says.
#include <algorithm>

#include "frontend/render/png_io.h"
#include "tools/image/image_options.h"
#include "tools/image/stb_decoder.h"

namespace quill::image_tool {

namespace {

// 256 MiB, or 268435456 bytes. It has to stay below 2 GiB, since the stb_image calls take the
// length as an int.
constexpr std::size_t kLargestDrawingFile = std::size_t{256} << 20;
constexpr int kRgba = 4;

enum class Format { Png, Jpeg, Bmp, Gif, Unknown };

// Both sides are compared as unsigned bytes: where char is signed, '\x89' is negative and would
// never equal the file's byte 137. The length test comes first, so a file shorter than the magic
// is a plain mismatch.
bool startsWith(std::span<const std::uint8_t> bytes, std::string_view magic) {
    return bytes.size() >= magic.size() &&
           std::equal(magic.begin(), magic.end(), bytes.begin(),
                      [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
}

Format formatOf(std::span<const std::uint8_t> bytes) {
    if (startsWith(bytes, "\x89PNG\r\n\x1a\n")) return Format::Png;
    if (startsWith(bytes, "\xFF\xD8\xFF")) return Format::Jpeg;
    if (startsWith(bytes, "BM")) return Format::Bmp;
    if (startsWith(bytes, "GIF87a") || startsWith(bytes, "GIF89a")) return Format::Gif;
    return Format::Unknown;
}

// The size comes from the header alone, so a small file that claims a huge picture is refused
// before memory for its pixels is asked for.
Drawing decodeOther(const std::string& name, std::span<const std::uint8_t> bytes) {
    int width = 0, height = 0;
    std::string why;
    if (!stbPictureSize(bytes, width, height, why))
        throw ToolError(name + ": cannot be read: " + why);
    // The signs are tested before the casts, which would turn a negative side into a large
    // positive one. The product is taken in 64 bits: 65536 x 65536 would wrap to 0 in 32.
    if (width <= 0 || height <= 0 || static_cast<std::uint32_t>(width) > render::kMaxPngSide ||
        static_cast<std::uint32_t>(height) > render::kMaxPngSide ||
        static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) >
            render::kMaxPngPixels)
        throw ToolError(name + ": the picture is " + std::to_string(width) + " x " +
                        std::to_string(height) + " pixels, more than the " +
                        std::to_string(render::kMaxPngSide) + " a side or " +
                        std::to_string(render::kMaxPngPixels) + " in all that are read");
    const StbPicture picture = stbDecode(bytes, why);
    if (!picture.rgba) throw ToolError(name + ": cannot be read: " + why);
    // From here on the sides are those of the decoded buffer, as the loop below reads exactly
    // width * height pixels from it.
    width = picture.width;
    height = picture.height;
    Drawing drawing{render::Frame(width, height, render::Unfilled{}),
                    std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height)};
    for (std::size_t i = 0; i < drawing.alpha.size(); ++i) {
        // Four bytes to a pixel whatever the file held, as the decoder is asked for RGBA: pixel 5
        // starts at byte 20, its alpha at byte 23.
        const std::uint8_t* p = picture.rgba.get() + i * kRgba;
        drawing.frame.pixels[i] = {p[0], p[1], p[2]};
        drawing.alpha[i] = p[3];
    }
    return drawing;
}

}  // namespace

Drawing decodeDrawing(std::span<const std::uint8_t> bytes, const std::string& name) {
    switch (formatOf(bytes)) {
        case Format::Png:
            // The PNG reader has an error type of its own; it is turned into ToolError, the one
            // type runImageTool reports for a conversion, with the file's name in front.
            try {
                render::DecodedPng decoded = render::decodePng(bytes);
                return {std::move(decoded.frame), std::move(decoded.alpha)};
            } catch (const render::PngError& e) {
                throw ToolError(name + ": " + e.what());
            }
        case Format::Jpeg:
            // The orientation is read from the file's bytes, as the decoded pixels no longer carry
            // it. With orientation 6 a stored 640 x 480 photo comes out 480 x 640.
            return oriented(decodeOther(name, bytes), exifOrientation(bytes));
        case Format::Bmp:
        case Format::Gif:
            return decodeOther(name, bytes);
        case Format::Unknown:
            break;
    }
    throw ToolError(name + ": not a PNG, JPEG, BMP or GIF file");
}

Drawing readDrawing(const std::filesystem::path& path) {
    return decodeDrawing(readFileBytes(path, kLargestDrawingFile), path.string());
}

}  // namespace quill::image_tool
