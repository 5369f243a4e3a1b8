// The scan lines of an 8-line text cell that the cursor covers.
#pragma once

#include <algorithm>

#include "console/model/cga.h"

namespace quill::render {

// First and last line (0..31) are clamped to the cell's lines 0..7. When the first line is
// after the last, the cursor wraps as on the adapter: lines first..7 and 0..last.
constexpr bool cursorCoversLine(int firstLine, int lastLine, int line) {
    constexpr int kLastCellLine = cga::kGlyphPixels - 1;
    const int first = std::clamp(firstLine, 0, kLastCellLine);
    const int last = std::clamp(lastLine, 0, kLastCellLine);
    if (first <= last) return line >= first && line <= last;
    return line >= first || line <= last;
}

}  // namespace quill::render
