// The orientation a camera wrote into a JPEG's Exif block (tag 0x0112 of its first image file
// directory), and the drawing turned and mirrored as that tag says it is to be shown. A phone
// stores a portrait photo as the sensor saw it, sideways, and says so there.
#include "tools/image/image_options.h"

namespace quill::image_tool {

namespace {

constexpr std::uint8_t kMarker = 0xFF;
constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kStartOfScan = 0xDA;
constexpr std::uint8_t kApp1 = 0xE1;
constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr int kTopLeft = 1;

// Reads the Exif block's numbers in its own byte order; every read is checked against its end.
struct TiffReader {
    std::span<const std::uint8_t> bytes;
    bool bigEndian = false;

    std::optional<std::uint32_t> number(std::size_t at, int size) const {
        if (at + static_cast<std::size_t>(size) > bytes.size()) return std::nullopt;
        std::uint32_t value = 0;
        for (int i = 0; i < size; ++i) {
            const std::uint8_t b =
                bytes[at + static_cast<std::size_t>(bigEndian ? i : size - 1 - i)];
            value = value << 8 | b;
        }
        return value;
    }
};

// The orientation in a TIFF structure (the Exif block after "Exif\0\0"), or kTopLeft.
int tiffOrientation(std::span<const std::uint8_t> tiff) {
    if (tiff.size() < 8) return kTopLeft;
    TiffReader reader{tiff, tiff[0] == 'M'};
    if (!(tiff[0] == tiff[1] && (tiff[0] == 'M' || tiff[0] == 'I'))) return kTopLeft;
    const auto directory = reader.number(4, 4);
    const auto entries = directory ? reader.number(*directory, 2) : std::nullopt;
    if (!entries) return kTopLeft;
    for (std::uint32_t k = 0; k < *entries; ++k) {
        const std::size_t entry = *directory + 2 + 12 * static_cast<std::size_t>(k);
        const auto tag = reader.number(entry, 2);
        if (!tag) return kTopLeft;
        if (*tag != kOrientationTag) continue;
        const auto value = reader.number(entry + 8, 2);  // a SHORT, in the entry itself
        return value && *value >= 1 && *value <= 8 ? static_cast<int>(*value) : kTopLeft;
    }
    return kTopLeft;
}

}  // namespace

int exifOrientation(std::span<const std::uint8_t> jpeg) {
    if (jpeg.size() < 4 || jpeg[0] != kMarker || jpeg[1] != kStartOfImage) return kTopLeft;
    std::size_t at = 2;
    // The segments before the picture's data: each a marker and a 16-bit length that counts
    // itself.
    while (at + 4 <= jpeg.size() && jpeg[at] == kMarker && jpeg[at + 1] != kStartOfScan) {
        const std::uint8_t type = jpeg[at + 1];
        const std::size_t length = static_cast<std::size_t>(jpeg[at + 2]) << 8 | jpeg[at + 3];
        if (length < 2 || at + 2 + length > jpeg.size()) return kTopLeft;
        const std::span<const std::uint8_t> segment = jpeg.subspan(at + 4, length - 2);
        static constexpr std::uint8_t kExif[] = {'E', 'x', 'i', 'f', 0, 0};
        if (type == kApp1 && segment.size() >= sizeof kExif &&
            std::equal(std::begin(kExif), std::end(kExif), segment.begin()))
            return tiffOrientation(segment.subspan(sizeof kExif));
        at += 2 + length;
    }
    return kTopLeft;
}

Drawing oriented(const Drawing& drawing, int orientation) {
    if (orientation < 2 || orientation > 8) return drawing;
    const int w = drawing.frame.width, h = drawing.frame.height;
    const bool sideways = orientation >= 5;  // 5 to 8 swap the sides
    const int width = sideways ? h : w, height = sideways ? w : h;
    // The stored pixel that each shown pixel (x, y) comes from.
    const auto source = [&](int x, int y) -> std::pair<int, int> {
        switch (orientation) {
            case 2:
                return {w - 1 - x, y};  // mirrored
            case 3:
                return {w - 1 - x, h - 1 - y};  // upside down
            case 4:
                return {x, h - 1 - y};  // mirrored upside down
            case 5:
                return {y, x};  // mirrored, turned a quarter left
            case 6:
                return {y, h - 1 - x};  // turned a quarter right
            case 7:
                return {w - 1 - y, h - 1 - x};  // mirrored, turned a quarter right
            default:
                return {w - 1 - y, x};  // 8: turned a quarter left
        }
    };
    Drawing turned{render::Frame(width, height), std::vector<std::uint8_t>(drawing.alpha.size())};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto [sx, sy] = source(x, y);
            turned.frame.at(x, y) = drawing.frame.at(sx, sy);
            turned.alpha[static_cast<std::size_t>(y) * width + x] =
                drawing.alpha[static_cast<std::size_t>(sy) * w + sx];
        }
    }
    return turned;
}

}  // namespace quill::image_tool
