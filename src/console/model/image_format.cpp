#include "console/model/image_format.h"

#include <algorithm>
#include <stdexcept>

#include "console/model/pixel_memory.h"

namespace quill {

namespace {
std::uint16_t word(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}
void putWord(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}
}  // namespace

std::optional<ImageHeader> decodeImageHeader(
    std::span<const std::uint8_t, kImageHeaderBytes> bytes) {
    if (bytes[0] != kImageMarker) return std::nullopt;
    return ImageHeader{word(bytes, 1), word(bytes, 3), word(bytes, 5)};
}

std::array<std::uint8_t, kImageHeaderBytes> encodeImageHeader(const ImageHeader& header) {
    std::array<std::uint8_t, kImageHeaderBytes> bytes{kImageMarker};
    putWord(bytes, 1, header.segment);
    putWord(bytes, 3, header.offset);
    putWord(bytes, 5, header.length);
    return bytes;
}

std::vector<std::uint8_t> encodeImageFile(std::span<const std::uint8_t> data, std::uint16_t segment,
                                          std::uint16_t offset) {
    if (data.size() > kLargestImageData)
        throw std::length_error("image data longer than an image file's length word");
    const auto header =
        encodeImageHeader({segment, offset, static_cast<std::uint16_t>(data.size())});
    std::vector<std::uint8_t> file(kImageHeaderBytes + data.size());
    std::copy(header.begin(), header.end(), file.begin());
    std::copy(data.begin(), data.end(), file.begin() + kImageHeaderBytes);
    return file;
}

std::optional<ImageFileData> decodeImageFile(std::span<const std::uint8_t> file) {
    if (file.size() < kImageHeaderBytes) return std::nullopt;
    const auto header = decodeImageHeader(file.first<kImageHeaderBytes>());
    if (!header) return std::nullopt;
    const std::span<const std::uint8_t> rest = file.subspan(kImageHeaderBytes);
    const std::size_t present = std::min<std::size_t>(header->length, rest.size());
    return ImageFileData{*header, rest.first(present), present == header->length};
}

int pictureWord(std::span<const std::uint8_t> picture, std::size_t at) {
    if (at + 2 > picture.size()) return 0;
    return static_cast<std::int16_t>(word(picture, at));
}

void setPictureWord(std::span<std::uint8_t> picture, std::size_t at, int value) {
    if (at + 2 > picture.size()) return;
    putWord(picture, at, static_cast<std::uint16_t>(value));
}

PictureExtent pictureExtent(std::span<const std::uint8_t> picture, cga::ScreenMode mode) {
    const int width = pictureWord(picture, 0);
    PictureExtent e;
    // Halving rounds down, so an odd width's last bit is no pixel.
    e.pixels = mode == cga::ScreenMode::Mono640 ? width : (width >= 0 ? width / 2 : -1);
    e.rows = pictureWord(picture, 2);
    e.rowBytes = pictureRowBytes(width);
    return e;
}

std::optional<ErrorCode> pictureDrawable(std::span<const std::uint8_t> picture,
                                         cga::ScreenMode mode, int x, int y) {
    if (!cga::isGraphics(mode)) return ErrorCode::IllegalFunctionCall;
    const PictureExtent e = pictureExtent(picture, mode);
    if (e.empty()) return std::nullopt;
    const long right = static_cast<long>(x) + e.pixels - 1;
    const long bottom = static_cast<long>(y) + e.rows - 1;
    if (right < 0 || right >= cga::pixelWidth(mode) || bottom < 0 || bottom >= cga::kScanLines)
        return ErrorCode::IllegalFunctionCall;
    if (e.storeBytes() > picture.size()) return ErrorCode::IllegalFunctionCall;
    return std::nullopt;
}

int picturePixel(std::span<const std::uint8_t> picture, cga::ScreenMode mode, int column, int row) {
    const PictureExtent e = pictureExtent(picture, mode);
    const int bits = cga::bitsPerPixel(mode);
    const int bit = column * bits;
    const std::size_t at = kPictureHeaderBytes + e.rowBytes * static_cast<std::size_t>(row) +
                           static_cast<std::size_t>(bit / 8);
    const int shift = 8 - bits - bit % 8;
    return (picture[at] >> shift) & ((1 << bits) - 1);
}

std::size_t xorPicture(VideoMemoryBytes& memory, cga::ScreenMode mode,
                       std::span<const std::uint8_t> picture, int x, int y) {
    const PictureExtent e = pictureExtent(picture, mode);
    if (e.empty()) return 0;
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    for (int row = 0; row < e.rows; ++row)
        for (int column = 0; column < e.pixels; ++column)
            xorPixel(memory, mode, left + column, top + row,
                     picturePixel(picture, mode, column, row));
    return e.rowBytes * static_cast<std::size_t>(e.rows);
}

}  // namespace quill
