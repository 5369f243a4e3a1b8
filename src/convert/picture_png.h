// Pictures from PNG drawings: each pixel of the drawing becomes the number of the graphics
// mode's colour nearest to it, packed in the picture layout (a width word in bits, a rows
// word, then the rows). The build turns the title's artwork into program data with it, and
// users' image tools convert their drawings with the same code.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/model/cga.h"
#include "frontend/render/frame.h"

namespace quill::convert {

// A drawing that cannot become a picture; the text says why.
struct ConvertError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The colour numbers of the drawing's pixels, row by row: for each pixel the index of the
// nearest of `colours` (squared distance of red, green and blue; the lower index on a tie).
std::vector<std::uint8_t> colourNumbers(const render::Frame& drawing,
                                        std::span<const cga::Rgb> colours);

// The picture bytes of a drawing in the colours of a mode: four colours make 2 bits a pixel
// (the 320 x 200 mode), two make 1 bit (640 x 200). Raises ConvertError for another number of
// colours, an empty drawing, or one too large for the layout's 16-bit words.
std::vector<std::uint8_t> pictureFromDrawing(const render::Frame& drawing,
                                             std::span<const cga::Rgb> colours);

// The picture bytes of colour numbers (row by row, `width` a row; each below 1 << bitsPerPixel)
// at 2 bits a pixel (the 320 x 200 mode) or 1 bit (640 x 200). Raises ConvertError for an
// empty picture or one too large for the layout's 16-bit words.
std::vector<std::uint8_t> pictureFromNumbers(std::span<const std::uint8_t> numbers, int width,
                                             int height, int bitsPerPixel);

// Picture bytes as 16-bit words, low byte first; an odd last byte fills a word's low half.
std::vector<std::uint16_t> pictureWords(std::span<const std::uint8_t> picture);

// A C++ source file defining `const std::span<const std::uint16_t> <symbol>` in namespace
// quill over the words, with a note of where they came from.
std::string wordsSource(std::span<const std::uint16_t> words, const std::string& symbol,
                        const std::string& origin);

}  // namespace quill::convert
