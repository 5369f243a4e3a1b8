#include "console/model/character_rom.h"
#include "frontend/render/cursor_shape.h"
#include "frontend/render/render_modes.h"

namespace quill::render {
namespace {

constexpr int kCell = cga::kGlyphPixels;

struct CellColours {
    cga::Rgb foreground;
    cga::Rgb background;
};

CellColours coloursOf(std::uint8_t attribute, bool blinkVisible) {
    const cga::Rgb background = cga::kAdapterColours[(attribute >> 4) & 7];
    const bool hidden = (attribute & cga::kBlinkBit) != 0 && !blinkVisible;
    return {hidden ? background : cga::kAdapterColours[attribute & 15], background};
}

void drawCell(Frame& frame, int row, int column, const TextCell& cell, bool blinkVisible) {
    const CellColours colours = coloursOf(cell.attribute, blinkVisible);
    const Glyph& glyph = glyphAt(cell.character);
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            const bool on = (glyph[y] & (0x80 >> x)) != 0;
            frame.at(column * kCell + x, row * kCell + y) =
                on ? colours.foreground : colours.background;
        }
    }
}

void drawCursor(Frame& frame, const DisplaySnapshot& snapshot) {
    const CursorState& cursor = snapshot.cursor;
    const int row = cursor.row - 1;
    const int column = cursor.column - 1;
    if (row < 0 || row >= cga::kTextRows || column < 0 || column >= cga::kTextColumns) return;
    const std::uint8_t attribute = snapshot.shownPage[row][column].attribute;
    const cga::Rgb colour = cga::kAdapterColours[attribute & 15];
    for (int line = 0; line < kCell; ++line) {
        if (!cursorCoversLine(cursor.firstLine, cursor.lastLine, line)) continue;
        for (int x = 0; x < kCell; ++x) frame.at(column * kCell + x, row * kCell + line) = colour;
    }
}

}  // namespace

Frame renderTextScreen(const DisplaySnapshot& snapshot, const RenderOptions& options) {
    Frame frame(cga::kTextColumns * kCell, cga::kTextRows * kCell);
    for (int row = 0; row < cga::kTextRows; ++row) {
        for (int column = 0; column < cga::kTextColumns; ++column) {
            drawCell(frame, row, column, snapshot.shownPage[row][column], options.blinkVisible);
        }
    }
    if (snapshot.cursor.visible && snapshot.cursorOnShownPage && options.cursorVisible) {
        drawCursor(frame, snapshot);
    }
    return frame;
}

}  // namespace quill::render
