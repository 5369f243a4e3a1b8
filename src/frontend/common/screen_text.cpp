#include "frontend/common/screen_text.h"

#include "frontend/render/cp437.h"

namespace quill::frontend {

namespace {

constexpr std::uint8_t kUnreadableCell = 0xB1;  // a shaded cell

// A cell of a graphics screen read as the adapter's text reading does: a glyph row's bit is
// set where the pixel is not colour 0. `colours` gets a bit for each colour number drawn.
struct CellPixels {
    Glyph rows{};
    unsigned colours = 0;
};

CellPixels cellPixels(const DisplaySnapshot& s, int row, int column) {
    const int bits = cga::bitsPerPixel(s.mode);
    CellPixels cell;
    for (int line = 0; line < cga::kGlyphPixels; ++line) {
        const std::size_t lineStart = cga::scanLineOffset(row * cga::kGlyphPixels + line);
        std::uint8_t mask = 0;
        for (int px = 0; px < cga::kGlyphPixels; ++px) {
            const cga::PixelInLine at = cga::pixelInLine(bits, column * cga::kGlyphPixels + px);
            const int colour =
                (s.videoMemory[lineStart + at.byte] >> at.shift) & cga::pixelMask(bits);
            if (colour == 0) continue;
            mask |= static_cast<std::uint8_t>(0x80 >> px);
            cell.colours |= 1u << colour;
        }
        cell.rows[static_cast<std::size_t>(line)] = mask;
    }
    return cell;
}

}  // namespace

std::uint8_t screenCharacter(const DisplaySnapshot& s, int row, int column) {
    if (cga::isGraphics(s.mode)) {
        return recogniseGlyph(cellPixels(s, row, column).rows).value_or(kUnreadableCell);
    }
    return s.shownPage[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)].character;
}

std::optional<RecognisedCharacter> recognisedCharacter(const DisplaySnapshot& s, int row,
                                                       int column) {
    const CellPixels cell = cellPixels(s, row, column);
    int colour = 0;
    while (colour < 4 && cell.colours != 0 && cell.colours != (1u << colour)) ++colour;
    if (colour == 4) return std::nullopt;  // drawn in more than one colour
    const auto code = recogniseGlyph(cell.rows);
    if (!code) return std::nullopt;
    return RecognisedCharacter{*code, colour};
}

std::vector<std::string> screenRows(const DisplaySnapshot& s) {
    const int columns = cga::gridColumns(s.mode);
    std::vector<std::string> rows;
    for (int r = 0; r < cga::kTextRows; ++r) {
        std::string cells;
        for (int c = 0; c < columns; ++c)
            cells.push_back(static_cast<char>(screenCharacter(s, r, c)));
        rows.push_back(std::move(cells));
    }
    return rows;
}

std::vector<std::string> screenLines(const DisplaySnapshot& s) {
    std::vector<std::string> lines;
    for (const std::string& cells : screenRows(s)) lines.push_back(render::cp437ToUtf8(cells));
    return lines;
}

std::string screenText(const DisplaySnapshot& s) {
    std::string text;
    for (const auto& line : screenLines(s)) text += line + "\n";
    return text;
}

}  // namespace quill::frontend
