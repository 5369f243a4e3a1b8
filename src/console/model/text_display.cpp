#include "console/model/text_display.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "console/console_failure.h"
#include "console/model/character_rom.h"

namespace quill {

namespace {

void require(bool ok) {
    if (!ok) fail(ErrorCode::IllegalFunctionCall);
}

bool inRange(std::optional<int> v, int lo, int hi) {
    return !v || (*v >= lo && *v <= hi);
}

// The display-memory bytes of one glyph row in graphics mode `Mode`, for each of the 256 dot
// patterns (bit 7 the leftmost dot): dots in the mode's text colour on colour 0. A cell is 8
// pixels wide, so it starts on a byte and fills whole bytes (2 at 2 bits a pixel, 1 at 1 bit).
template <cga::ScreenMode Mode>
constexpr auto kGlyphRowBytes = [] {
    constexpr int bits = cga::bitsPerPixel(Mode);
    std::array<std::array<std::uint8_t, bits>, 256> table{};
    for (int dots = 0; dots < 256; ++dots) {
        for (int px = 0; px < cga::kGlyphPixels; ++px) {
            if ((dots & (0x80 >> px)) == 0) continue;
            const cga::PixelInLine at = cga::pixelInLine(bits, px);
            table[static_cast<std::size_t>(dots)][at.byte] |=
                static_cast<std::uint8_t>(cga::textColour(Mode) << at.shift);
        }
    }
    return table;
}();

template <cga::ScreenMode Mode>
void drawGlyphCell(VideoMemoryBytes& video, int row, int column, std::uint8_t character) {
    const Glyph& glyph = glyphAt(character);
    const std::size_t firstByte =
        cga::pixelInLine(cga::bitsPerPixel(Mode), (column - 1) * cga::kGlyphPixels).byte;
    for (int line = 0; line < cga::kGlyphPixels; ++line) {
        const auto& bytes = kGlyphRowBytes<Mode>[glyph[static_cast<std::size_t>(line)]];
        const std::size_t lineStart = cga::scanLineOffset((row - 1) * cga::kGlyphPixels + line);
        std::copy(bytes.begin(), bytes.end(),
                  video.begin() + static_cast<std::ptrdiff_t>(lineStart + firstByte));
    }
}

}  // namespace

TextDisplay::TextDisplay() {
    resetForMode();
}

void TextDisplay::resetForMode() {
    static const TextPage kBlankPage{};
    pages_.fill(kBlankPage);
    std::memset(video_.data(), 0, video_.size());
    foreground_ = 7;
    background_ = 0;
    home();
    if (labelsShown_) drawLabelLine();
}

void TextDisplay::home() {
    cursor_.row = 1;
    cursor_.column = 1;
    pendingWrap_ = false;
}

void TextDisplay::select(const ScreenSelection& s) {
    const cga::ScreenMode mode = s.mode.value_or(mode_);
    const int pages = cga::pageCount(mode);
    require(inRange(s.writtenPage, 0, pages - 1) && inRange(s.shownPage, 0, pages - 1));
    const bool colour = s.colourEnabled.value_or(colourEnabled_);
    const bool changed = mode != mode_ || colour != colourEnabled_;
    if (changed) {
        mode_ = mode;
        colourEnabled_ = colour;
        // A mode change leaves page 0 on both sides unless pages are given.
        writtenPage_ = 0;
        shownPage_ = 0;
    }
    if (s.writtenPage) writtenPage_ = *s.writtenPage;
    if (s.shownPage) shownPage_ = *s.shownPage;
    if (changed) resetForMode();
}

void TextDisplay::setWidth(int columns) {
    require(columns == 80);
}

void TextDisplay::clear() {
    if (cga::isGraphics(mode_)) {
        video_.fill(0);
    } else {
        for (auto& row : pages_[writtenPage_])
            row.fill(TextCell{' ', cga::textAttribute(foreground_, background_)});
    }
    home();
    if (labelsShown_) drawLabelLine();
}

void TextDisplay::setTextColours(std::optional<int> foreground, std::optional<int> background) {
    require(inRange(foreground, 0, 31) && inRange(background, 0, 15));
    if (foreground) foreground_ = *foreground;
    if (background) background_ = *background;
}

void TextDisplay::setGraphicsColours(std::optional<int> background, std::optional<int> palette) {
    require(mode_ != cga::ScreenMode::Mono640);
    require(inRange(background, 0, 255) && inRange(palette, 0, 255));
    if (background) graphicsBackground_ = *background;
    if (palette) graphicsPalette_ = *palette;
}

void TextDisplay::placeCursor(const CursorPlacement& p) {
    const int lastRow = labelsShown_ ? kScrollRows : cga::kTextRows;
    require(inRange(p.row, 1, lastRow) && inRange(p.column, 1, columns()) &&
            inRange(p.firstLine, 0, 31) && inRange(p.lastLine, 0, 31));
    if (p.row) cursor_.row = *p.row;
    if (p.column) cursor_.column = *p.column;
    if (p.row || p.column) pendingWrap_ = false;
    if (p.visible) cursor_.visible = *p.visible;
    if (p.firstLine) cursor_.firstLine = *p.firstLine;
    if (p.lastLine) cursor_.lastLine = *p.lastLine;
}

void TextDisplay::moveCursor(int row, int column) {
    cursor_.row = row;
    cursor_.column = column;
    pendingWrap_ = false;
}

void TextDisplay::printItem(std::string_view item) {
    const int room = pendingWrap_ ? 0 : columns() - cursor_.column + 1;
    if (cursor_.column != 1 && static_cast<int>(item.size()) > room) lineBreak();
    writeText(item);
}

void TextDisplay::writeText(std::string_view text) {
    for (char c : text) {
        if (pendingWrap_) lineBreak();
        putCell(cursor_.row, cursor_.column, static_cast<std::uint8_t>(c));
        advanceCursor();
    }
}

// After the last column the cursor stays there until the next character (which starts the
// next row) or a line break (which then moves only one row).
void TextDisplay::advanceCursor() {
    if (cursor_.column < columns()) {
        ++cursor_.column;
    } else {
        pendingWrap_ = true;
    }
}

void TextDisplay::lineBreak() {
    pendingWrap_ = false;
    cursor_.column = 1;
    if (cursor_.row >= kScrollRows) {
        scrollUp();
        cursor_.row = kScrollRows;
    } else {
        ++cursor_.row;
    }
}

void TextDisplay::putCell(int row, int column, std::uint8_t character) {
    if (row < 1 || row > cga::kTextRows || column < 1 || column > columns()) return;
    if (cga::isGraphics(mode_)) {
        drawGlyph(row, column, character);
    } else {
        putCellOnPage(writtenPage_, row, column, character,
                      cga::textAttribute(foreground_, background_));
    }
}

void TextDisplay::putCellOnPage(int page, int row, int column, std::uint8_t character,
                                std::uint8_t attr) {
    pages_[page][row - 1][column - 1] = TextCell{character, attr};
}

// Draws a character cell into display memory: the glyph in the text colour on colour 0.
void TextDisplay::drawGlyph(int row, int column, std::uint8_t character) {
    if (mode_ == cga::ScreenMode::Colour320)
        drawGlyphCell<cga::ScreenMode::Colour320>(video_, row, column, character);
    else
        drawGlyphCell<cga::ScreenMode::Mono640>(video_, row, column, character);
}

void TextDisplay::blankRow(int row) {
    if (cga::isGraphics(mode_)) {
        for (int line = 0; line < cga::kGlyphPixels; ++line) {
            const std::size_t at = cga::scanLineOffset((row - 1) * cga::kGlyphPixels + line);
            std::fill_n(video_.begin() + static_cast<std::ptrdiff_t>(at), cga::kBytesPerScanLine,
                        0);
        }
    } else {
        pages_[writtenPage_][row - 1].fill(
            TextCell{' ', cga::textAttribute(foreground_, background_)});
    }
}

void TextDisplay::scrollUp() {
    if (cga::isGraphics(mode_)) {
        const int lastLine = kScrollRows * cga::kGlyphPixels;
        for (int y = 0; y + cga::kGlyphPixels < lastLine; ++y) {
            auto from = video_.begin() + static_cast<std::ptrdiff_t>(cga::scanLineOffset(y + 8));
            std::copy_n(from, cga::kBytesPerScanLine,
                        video_.begin() + static_cast<std::ptrdiff_t>(cga::scanLineOffset(y)));
        }
    } else {
        auto& p = pages_[writtenPage_];
        for (int r = 0; r + 1 < kScrollRows; ++r) p[r] = p[r + 1];
    }
    blankRow(kScrollRows);
}

void TextDisplay::showKeyLabels(bool shown) {
    const bool was = labelsShown_;
    labelsShown_ = shown;
    if (shown) {
        drawLabelLine();
    } else if (was) {
        blankRow(kLabelRow);
    }
    if (shown && cursor_.row == kLabelRow) cursor_.row = kScrollRows;
}

void TextDisplay::setKeyLabel(int key, std::string_view label) {
    require(key >= 1 && key <= kFunctionKeys);
    labels_[key - 1] = std::string(label);
    if (labelsShown_) drawLabelLine();
}

// Row 25: for each key its number (the tenth as 0), then the first 6 characters of its label
// in reverse video, then blanks: 8 columns per key (in 40 columns only the first five fit).
void TextDisplay::drawLabelLine() {
    const std::uint8_t normal = cga::kDefaultAttribute;
    const std::uint8_t reverse = cga::textAttribute(0, 7);
    std::array<TextCell, cga::kTextColumns> line{};
    for (int k = 0; k < kFunctionKeys; ++k) {
        const int base = k * 8;
        line[base] = TextCell{static_cast<std::uint8_t>('0' + (k + 1) % 10), normal};
        const std::string label = labels_[k].substr(0, 6);
        for (int i = 0; i < 7; ++i) {
            const bool inLabel = i < static_cast<int>(label.size());
            line[base + 1 + i] =
                TextCell{inLabel ? static_cast<std::uint8_t>(label[i]) : std::uint8_t{' '},
                         inLabel ? reverse : normal};
        }
    }
    for (int c = 1; c <= columns(); ++c) {
        if (cga::isGraphics(mode_)) {
            drawGlyph(kLabelRow, c, line[c - 1].character);
        } else {
            putCellOnPage(writtenPage_, kLabelRow, c, line[c - 1].character, line[c - 1].attribute);
        }
    }
}

DisplaySnapshot TextDisplay::snapshot() const {
    DisplaySnapshot s;
    s.mode = mode_;
    s.colourEnabled = colourEnabled_;
    s.shownPage = pages_[shownPage_];
    s.videoMemory = video_;
    s.cursor = cursor_;
    s.cursorOnShownPage = writtenPage_ == shownPage_;
    s.background = graphicsBackground_ % 16;
    s.palette = graphicsPalette_ & 1;
    s.brightPalette = graphicsBackground_ >= 8;
    return s;
}

SnapshotChanges TextDisplay::refreshSnapshot(DisplaySnapshot& s) const {
    SnapshotChanges changes;
    const auto set = [](auto& field, const auto& value) {
        if (field == value) return false;
        field = value;
        return true;
    };
    bool whole = set(s.mode, mode_);
    whole |= set(s.colourEnabled, colourEnabled_);
    whole |= set(s.cursorOnShownPage, writtenPage_ == shownPage_);
    whole |= set(s.background, graphicsBackground_ % 16);
    whole |= set(s.palette, graphicsPalette_ & 1);
    whole |= set(s.brightPalette, graphicsBackground_ >= 8);
    const auto mark = [&](int first, int last) {
        changes.any = true;
        for (int line = std::max(first, 0); line < std::min(last, cga::kScanLines); ++line)
            changes.lines[static_cast<std::size_t>(line)] = true;
    };
    // Only the large part that the mode shows is looked at (a poll looks at every turn); the
    // other is brought up to date when the mode changes.
    const bool graphics = cga::isGraphics(mode_);
    if (!graphics || whole) {
        const TextPage& page = pages_[static_cast<std::size_t>(shownPage_)];
        for (int row = 0; row < cga::kTextRows; ++row) {
            if (set(s.shownPage[static_cast<std::size_t>(row)],
                    page[static_cast<std::size_t>(row)]))
                mark(row * cga::kGlyphPixels, (row + 1) * cga::kGlyphPixels);
        }
    }
    const CursorState before = s.cursor;
    if (set(s.cursor, cursor_) && !graphics) {
        for (const int row : {before.row, cursor_.row})
            mark((row - 1) * cga::kGlyphPixels, row * cga::kGlyphPixels);
    }
    if (graphics || whole) {
        for (int line = 0; line < cga::kScanLines; ++line) {
            const std::size_t at = cga::scanLineOffset(line);
            if (std::equal(
                    video_.begin() + static_cast<std::ptrdiff_t>(at),
                    video_.begin() + static_cast<std::ptrdiff_t>(at + cga::kBytesPerScanLine),
                    s.videoMemory.begin() + static_cast<std::ptrdiff_t>(at))) {
                continue;
            }
            std::copy_n(video_.begin() + static_cast<std::ptrdiff_t>(at), cga::kBytesPerScanLine,
                        s.videoMemory.begin() + static_cast<std::ptrdiff_t>(at));
            if (graphics) mark(line, line + 1);
        }
    }
    if (whole) {
        changes.any = true;
        changes.whole = true;
    }
    return changes;
}

}  // namespace quill
