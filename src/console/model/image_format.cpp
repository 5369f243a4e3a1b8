#include "console/model/image_format.h"

#include <algorithm>
#include <stdexcept>

namespace quill {

namespace {
std::uint16_t word(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}
void putWord(std::span<std::uint8_t> bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// Exclusive-or of `bits` bits, from bit 7 of source[0] on, into `line` from its bit `at`, a
// whole byte at a time: each source byte shifted into place with the bits it pushes out
// carried into the next, the bits past `bits` masked off (a zero bit changes nothing, so the
// first and last bytes of the line need no mask of their own).
void xorBits(std::uint8_t* line, int at, const std::uint8_t* source, int bits) {
    std::uint8_t* out = line + at / 8;
    const int shift = at % 8;
    const int whole = bits / 8;
    const int rest = bits % 8;
    unsigned carry = 0;
    for (int i = 0; i < whole; ++i) {
        const unsigned byte = source[i];
        out[i] ^= static_cast<std::uint8_t>(carry | byte >> shift);
        carry = (byte << (8 - shift)) & 0xFFu;
    }
    if (rest > 0) {
        const unsigned byte = source[whole] & (0xFF00u >> rest) & 0xFFu;
        out[whole] ^= static_cast<std::uint8_t>(carry | byte >> shift);
        carry = (byte << (8 - shift)) & 0xFFu;
    }
    // Bits pushed past the last byte written lie in the line: `at + bits` is within it.
    if (carry != 0) out[whole + (rest > 0 ? 1 : 0)] ^= static_cast<std::uint8_t>(carry);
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

// Row by row: a picture row and a scan line are both pixels from bit 7 of their first byte
// on, so a row is drawn as a run of bits; the pixels past the screen's edges are left out.
std::size_t xorPicture(VideoMemoryBytes& memory, cga::ScreenMode mode,
                       std::span<const std::uint8_t> picture, int x, int y) {
    const PictureExtent e = pictureExtent(picture, mode);
    if (e.empty()) return 0;
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int bits = cga::bitsPerPixel(mode);
    const int pixels = std::min(e.pixels, cga::pixelWidth(mode) - left);
    const int rows = std::min(e.rows, cga::kScanLines - top);
    for (int row = 0; row < rows && pixels > 0; ++row) {
        const std::size_t from = kPictureHeaderBytes + e.rowBytes * static_cast<std::size_t>(row);
        xorBits(memory.data() + cga::scanLineOffset(top + row), left * bits, &picture[from],
                pixels * bits);
    }
    return e.rowBytes * static_cast<std::size_t>(e.rows);
}

}  // namespace quill
