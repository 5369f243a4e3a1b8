// A copy of everything a frontend needs to draw one frame of the emulated display.
#pragma once

#include <array>
#include <cstdint>

#include "console/model/cga.h"

namespace quill {

struct TextCell {
    std::uint8_t character = ' ';  // code page 437
    std::uint8_t attribute = cga::kDefaultAttribute;
    friend bool operator==(const TextCell&, const TextCell&) = default;
};

using TextPage = std::array<std::array<TextCell, cga::kTextColumns>, cga::kTextRows>;
using VideoMemoryBytes = std::array<std::uint8_t, cga::kVideoMemoryBytes>;

struct CursorState {
    int row = 1;     // 1..25
    int column = 1;  // 1..grid width
    bool visible = false;
    int firstLine =
        6;  // scan lines of the 8-line cell, 0..31 (values above 7 reach the cell's end)
    int lastLine = 7;
    friend bool operator==(const CursorState&, const CursorState&) = default;
};

struct DisplaySnapshot {
    cga::ScreenMode mode = cga::ScreenMode::Text80;
    bool colourEnabled = true;
    TextPage shownPage{};            // text mode: the page on display
    VideoMemoryBytes videoMemory{};  // graphics modes: the display memory
    CursorState cursor{};            // drawn only when on the shown page
    bool cursorOnShownPage = true;
    int background = 0;          // 320 x 200: adapter colour of colour 0 (0..15)
    int palette = 1;             // 320 x 200: 0 green/red/brown, 1 cyan/magenta/white
    bool brightPalette = false;  // 320 x 200: bright versions of colours 1..3
};

// What a snapshot brought up to date (TextDisplay::refreshSnapshot) changed in the picture: the
// scan lines that may look different (in the text mode the eight of each text row whose cells
// or cursor changed), or the whole picture (a mode, colours or page shown).
struct SnapshotChanges {
    bool any = false;
    bool whole = false;
    std::array<bool, cga::kScanLines> lines{};
};

}  // namespace quill
