// The image file format of the suite's screen images and pictures, and the picture layout with
// its exclusive-or drawing rule. Pure: the console's loader and drawer, and any tool that reads
// or writes these files, use this one implementation.
//
// An image file: the marker byte 0xFD, then three 16-bit little-endian words (segment and
// offset it was saved from, unused here, and the data length), then the data bytes. Bytes
// after the data are ignored.
//
// A picture: a signed 16-bit width in bits (pixels x 2 in the four-colour mode, x 1 in the
// two-colour mode), a signed 16-bit row count, then the rows from the top, each
// ceil(width / 8) bytes, pixels from bit 7 of a row's first byte in the screen's own form.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "console/error_codes.h"
#include "console/model/cga.h"
#include "console/model/display_snapshot.h"

namespace quill {

inline constexpr std::uint8_t kImageMarker = 0xFD;
inline constexpr std::size_t kImageHeaderBytes = 7;
inline constexpr std::size_t kPictureHeaderBytes = 4;

struct ImageHeader {
    std::uint16_t segment = 0;
    std::uint16_t offset = 0;
    std::uint16_t length = 0;  // data bytes that follow the header
};

// The header of an image file from its first seven bytes; nullopt when the marker is wrong.
std::optional<ImageHeader> decodeImageHeader(
    std::span<const std::uint8_t, kImageHeaderBytes> bytes);
std::array<std::uint8_t, kImageHeaderBytes> encodeImageHeader(const ImageHeader& header);

// Where the suite's graphics editor saved from: the display memory of the graphics modes.
inline constexpr std::uint16_t kScreenSegment = 0xB800;
inline constexpr std::size_t kLargestImageData = 0xFFFF;

// A whole image file holding `data` (at most kLargestImageData bytes; more is a programming
// error and throws std::length_error) with the segment and offset it says it was saved from.
std::vector<std::uint8_t> encodeImageFile(std::span<const std::uint8_t> data,
                                          std::uint16_t segment = kScreenSegment,
                                          std::uint16_t offset = 0);

// The data of an image file's bytes, as a loader copies it: nullopt when the marker is wrong
// or the header is incomplete; otherwise the header and the data bytes that are present (fewer
// than the length when the file ends early: `complete` is false then).
struct ImageFileData {
    ImageHeader header;
    std::span<const std::uint8_t> data;
    bool complete = true;
};
std::optional<ImageFileData> decodeImageFile(std::span<const std::uint8_t> file);

// A signed 16-bit little-endian word at a byte position; 0 when the bytes are not there.
int pictureWord(std::span<const std::uint8_t> picture, std::size_t at);
void setPictureWord(std::span<std::uint8_t> picture, std::size_t at, int value);

// Bytes of one picture row of a width in bits (0 for a width of 0 or less).
constexpr std::size_t pictureRowBytes(int widthBits) {
    return widthBits <= 0 ? 0 : static_cast<std::size_t>((widthBits + 7) / 8);
}

// What a drawing of a picture covers, as its width and rows words say in a graphics mode.
struct PictureExtent {
    int pixels = 0;            // width in pixels: the width word, halved (rounded down) at 320
    int rows = 0;              // the rows word
    std::size_t rowBytes = 0;  // ceil(width / 8)
    bool empty() const { return pixels <= 0 || rows <= 0; }
    // The bytes the picture occupies from the start of its store, header included.
    std::size_t storeBytes() const {
        return kPictureHeaderBytes + rowBytes * static_cast<std::size_t>(rows);
    }
};
PictureExtent pictureExtent(std::span<const std::uint8_t> picture, cga::ScreenMode mode);

// Whether the picture may be drawn with its top-left corner at (x, y): nullopt when it may,
// else IllegalFunctionCall. An empty picture (width or rows 0 or less) may always be drawn and
// draws nothing. Otherwise its right edge x + pixels - 1 and bottom edge y + rows - 1 must lie
// on the screen, and its rows must lie within the store.
std::optional<ErrorCode> pictureDrawable(std::span<const std::uint8_t> picture,
                                         cga::ScreenMode mode, int x, int y);

// The colour number of a picture's pixel (column, row) within its extent.
int picturePixel(std::span<const std::uint8_t> picture, cga::ScreenMode mode, int column, int row);

// Draws a drawable picture by exclusive-or of each of its pixels into the screen pixel at
// (x + column, y + row), a negative x or y counted as 0. Returns the picture bytes drawn.
std::size_t xorPicture(VideoMemoryBytes& memory, cga::ScreenMode mode,
                       std::span<const std::uint8_t> picture, int x, int y);

}  // namespace quill
