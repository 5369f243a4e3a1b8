#include "convert/picture_png.h"

#include <limits>
#include <sstream>

namespace quill::convert {

namespace {

constexpr int kLargestWord = std::numeric_limits<std::int16_t>::max();
constexpr int kWordsPerLine = 12;

int distance(cga::Rgb a, cga::Rgb b) {
    const auto d = [](std::uint8_t x, std::uint8_t y) { return (x - y) * (x - y); };
    return d(a.r, b.r) + d(a.g, b.g) + d(a.b, b.b);
}

void appendWord(std::vector<std::uint8_t>& bytes, int value) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

}  // namespace

std::vector<std::uint8_t> colourNumbers(const render::Frame& drawing,
                                        std::span<const cga::Rgb> colours) {
    std::vector<std::uint8_t> numbers;
    numbers.reserve(drawing.pixels.size());
    for (const cga::Rgb pixel : drawing.pixels) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < colours.size(); ++i)
            if (distance(pixel, colours[i]) < distance(pixel, colours[best])) best = i;
        numbers.push_back(static_cast<std::uint8_t>(best));
    }
    return numbers;
}

std::vector<std::uint8_t> pictureFromDrawing(const render::Frame& drawing,
                                             std::span<const cga::Rgb> colours) {
    if (colours.size() != 2 && colours.size() != 4)
        throw ConvertError("a picture has two or four colours, not " +
                           std::to_string(colours.size()));
    const int bitsPerPixel = colours.size() == 4 ? 2 : 1;
    return pictureFromNumbers(colourNumbers(drawing, colours), drawing.width, drawing.height,
                              bitsPerPixel);
}

std::vector<std::uint8_t> pictureFromNumbers(std::span<const std::uint8_t> numbers, int width,
                                             int height, int bitsPerPixel) {
    if (width <= 0 || height <= 0) throw ConvertError("the drawing is empty");
    if (static_cast<long>(width) * bitsPerPixel > kLargestWord || height > kLargestWord)
        throw ConvertError("the drawing is too large for a picture");
    const int widthBits = width * bitsPerPixel;
    const auto rowBytes = static_cast<std::size_t>((widthBits + 7) / 8);
    std::vector<std::uint8_t> bytes;
    appendWord(bytes, widthBits);
    appendWord(bytes, height);
    for (int y = 0; y < height; ++y) {
        const std::size_t rowStart = bytes.size();
        bytes.resize(rowStart + rowBytes, 0);
        for (int x = 0; x < width; ++x) {
            const auto number =
                numbers[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x)];
            const int bit = x * bitsPerPixel;  // from bit 7 of the row's first byte
            const int shift = 8 - bitsPerPixel - bit % 8;
            bytes[rowStart + static_cast<std::size_t>(bit / 8)] |=
                static_cast<std::uint8_t>(number << shift);
        }
    }
    return bytes;
}

std::vector<std::uint16_t> pictureWords(std::span<const std::uint8_t> picture) {
    std::vector<std::uint16_t> words((picture.size() + 1) / 2, 0);
    for (std::size_t i = 0; i < picture.size(); ++i)
        words[i / 2] |= static_cast<std::uint16_t>(picture[i] << (i % 2 == 0 ? 0 : 8));
    return words;
}

std::string wordsSource(std::span<const std::uint16_t> words, const std::string& symbol,
                        const std::string& origin) {
    std::ostringstream out;
    out << "// Generated from " << origin << " by quill-picture-source; do not edit.\n"
        << "#include <cstdint>\n#include <span>\n\nnamespace quill {\n\nnamespace {\n"
        << "constexpr std::uint16_t kWords[" << words.size() << "] = {";
    for (std::size_t i = 0; i < words.size(); ++i) {
        out << (i % kWordsPerLine == 0 ? "\n    " : " ") << words[i] << ',';
    }
    out << "\n};\n}  // namespace\n\nextern const std::span<const std::uint16_t> " << symbol
        << ";\nconst std::span<const std::uint16_t> " << symbol
        << "{kWords};\n\n}  // namespace quill\n";
    return out.str();
}

}  // namespace quill::convert
