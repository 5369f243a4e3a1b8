// Image files for the player's tests, written byte by byte in the suite's layout: the marker
// 0xFD, segment, offset and data length as 16-bit little-endian words, then the data. A
// picture's data is its width in bits and its rows (16-bit little-endian), then its rows of
// 2-bit pixels from bit 7, each row starting on a new byte.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "console/console.h"

namespace quill::player_test {

inline void appendWord(std::string& bytes, int value) {
    bytes.push_back(static_cast<char>(value & 0xFF));
    bytes.push_back(static_cast<char>((value >> 8) & 0xFF));
}

inline std::string imageFile(const std::string& data) {
    std::string bytes(1, static_cast<char>(0xFD));
    appendWord(bytes, 0xB800);
    appendWord(bytes, 0);
    appendWord(bytes, static_cast<int>(data.size()));
    return bytes + data;
}

// A four-colour picture's data: `colour(column, row)` gives each pixel's colour number.
inline std::string pictureData(int pixels, int rows, const std::function<int(int, int)>& colour) {
    std::string data;
    appendWord(data, pixels * 2);
    appendWord(data, rows);
    const int rowBytes = (pixels * 2 + 7) / 8;
    for (int r = 0; r < rows; ++r) {
        std::string row(static_cast<std::size_t>(rowBytes), '\0');
        for (int c = 0; c < pixels; ++c) {
            const int shift = 6 - 2 * (c % 4);
            row[static_cast<std::size_t>(c / 4)] =
                static_cast<char>(row[static_cast<std::size_t>(c / 4)] | (colour(c, r) << shift));
        }
        data += row;
    }
    return data;
}

inline std::string solidPicture(int pixels, int rows, int colour) {
    return imageFile(pictureData(pixels, rows, [colour](int, int) { return colour; }));
}

// The colour number of the pixel (x, y) of the 320 x 200 screen.
inline int pixelAt(const DisplaySnapshot& s, int x, int y) {
    const std::size_t line = y % 2 == 0 ? static_cast<std::size_t>(80 * (y / 2))
                                        : static_cast<std::size_t>(8192 + 80 * (y / 2));
    const std::uint8_t byte = s.videoMemory[line + static_cast<std::size_t>(x / 4)];
    return (byte >> (6 - 2 * (x % 4))) & 3;
}

// The pixels that are not colour 0, as (x, y) pairs in reading order.
inline std::vector<std::pair<int, int>> litPixels(const DisplaySnapshot& s) {
    std::vector<std::pair<int, int>> lit;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (pixelAt(s, x, y) != 0) lit.emplace_back(x, y);
    return lit;
}

}  // namespace quill::player_test
