#include <algorithm>

#include "console/model/character_rom.h"
#include "frontend/render/cursor_shape.h"
#include "frontend/render/pixel_runs.h"
#include "frontend/render/render_modes.h"

namespace quill::render {
namespace {

constexpr int kCell = cga::kGlyphPixels;

// The colour numbers of a cell: foreground attr & 15 on background (attr >> 4) & 7; a blinking
// cell in its hidden phase is all background.
struct CellColours {
    std::size_t foreground;
    std::size_t background;
};

CellColours coloursOf(std::uint8_t attribute, bool blinkVisible) {
    const std::size_t background = (attribute >> 4) & 7;
    const bool hidden = (attribute & cga::kBlinkBit) != 0 && !blinkVisible;
    return {hidden ? background : attribute & 15u, background};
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

// Cell by cell: each of the cell's glyph rows becomes its eight pixels at once, by the glyph
// row's mask over the cell's two colours.
void renderTextRow(const DisplaySnapshot& snapshot, const RenderOptions& options, int row,
                   Frame& frame) {
    const auto& masks = onePixelMasks();
    const auto& colourRuns = adapterColourRuns();
    const std::size_t lineBytes = static_cast<std::size_t>(frame.width) * sizeof(cga::Rgb);
    std::uint8_t* cellStart = frameBytes(frame) + lineBytes * static_cast<std::size_t>(row * kCell);
    for (const TextCell& cell : snapshot.shownPage[static_cast<std::size_t>(row)]) {
        const CellColours colours = coloursOf(cell.attribute, options.blinkVisible);
        // Copies, not references: the byte stores below could alias the table, so a
        // reference would be read again for every line.
        const PixelRun foreground = colourRuns[colours.foreground];
        const PixelRun background = colourRuns[colours.background];
        const Glyph& glyph = glyphAt(cell.character);
        std::uint8_t* out = cellStart;
        for (const std::uint8_t bits : glyph) {
            storeChosen(out, masks[bits], foreground, background);
            out += lineBytes;
        }
        cellStart += kRunBytes;
    }
    if (snapshot.cursor.visible && snapshot.cursorOnShownPage && options.cursorVisible &&
        snapshot.cursor.row - 1 == row) {
        drawCursor(frame, snapshot);
    }
}

}  // namespace

Frame renderTextScreen(const DisplaySnapshot& snapshot, const RenderOptions& options) {
    Frame frame(cga::kTextColumns * kCell, cga::kTextRows * kCell, Unfilled{});
    for (int row = 0; row < cga::kTextRows; ++row) renderTextRow(snapshot, options, row, frame);
    return frame;
}

void renderTextRows(const DisplaySnapshot& snapshot, const RenderOptions& options,
                    const RowRuns& rows, Frame& frame) {
    int next = 0;  // the first text row not rendered yet
    for (const FrameRows& run : rows) {
        const int last = std::min((run.last + kCell - 1) / kCell, cga::kTextRows);
        for (int row = std::max(run.first / kCell, next); row < last; ++row)
            renderTextRow(snapshot, options, row, frame);
        next = std::max(next, last);
    }
}

}  // namespace quill::render
