// What one frame of a frontend shows, so that it draws again only when that changes:
// the parts of a snapshot the picture depends on, and the blink phases only where something
// blinks. A hidden cursor that moves, or a blink phase with nothing blinking, changes nothing.
// Free of SDL.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstring>
#include <optional>

#include "console/console.h"
#include "frontend/render/blink_phase.h"
#include "frontend/render/cursor_shape.h"
#include "frontend/render/frame.h"

namespace quill::frontend {

// The cursor is drawn in text mode when it is visible and on the shown page.
constexpr bool cursorDrawn(const DisplaySnapshot& s) {
    return !cga::isGraphics(s.mode) && s.cursor.visible && s.cursorOnShownPage;
}

// The attributes OR-ed together, one pass over the page a compiler can vectorise (a blink
// phase is looked at several times a second).
inline bool anyCellBlinks(const DisplaySnapshot& s) {
    if (cga::isGraphics(s.mode)) return false;
    std::uint8_t any = 0;
    for (const auto& row : s.shownPage)
        for (const TextCell& cell : row) any |= cell.attribute;
    return (any & cga::kBlinkBit) != 0;
}

struct ShownPicture {
    DisplaySnapshot snapshot;
    render::RenderOptions options;  // the phases to render with
};

// True when a blink phase can change the picture: a cell blinks or the cursor is drawn.
inline bool blinkShows(const DisplaySnapshot& s) {
    return cursorDrawn(s) || anyCellBlinks(s);
}

// The first moment after `sinceStart` at which a blink phase of render::blinkPhaseAt changes
// (every kCursorBlinkFields fields; the characters' phase changes at every second of them).
constexpr std::chrono::nanoseconds nextBlinkChange(std::chrono::nanoseconds sinceStart) {
    constexpr std::int64_t kSecond = 1'000'000'000;
    const std::int64_t field = sinceStart.count() * render::kFieldsPerSecond / kSecond;
    const std::int64_t next = (field / render::kCursorBlinkFields + 1) * render::kCursorBlinkFields;
    // The first nanosecond that blinkPhaseAt counts as field `next`.
    return std::chrono::nanoseconds((next * kSecond + render::kFieldsPerSecond - 1) /
                                    render::kFieldsPerSecond);
}

// The blink phases to render `s` with: those of `phase` where something blinks, "visible"
// for the others.
inline render::RenderOptions shownPhases(const DisplaySnapshot& s, render::RenderOptions phase) {
    return {.blinkVisible = !anyCellBlinks(s) || phase.blinkVisible,
            .cursorVisible = !cursorDrawn(s) || phase.cursorVisible};
}

// True when `y` renders to the pixels of `a`'s snapshot in every blink phase. Text mode
// compares the shown page and the drawn cursor; the graphics modes compare display memory and
// colours.
inline bool samePicture(const ShownPicture& a, const DisplaySnapshot& y) {
    const DisplaySnapshot& x = a.snapshot;
    if (x.mode != y.mode || x.colourEnabled != y.colourEnabled) return false;
    if (cga::isGraphics(x.mode)) {
        return x.videoMemory == y.videoMemory && x.background == y.background &&
               x.palette == y.palette && x.brightPalette == y.brightPalette;
    }
    if (cursorDrawn(x) != cursorDrawn(y)) return false;
    if (cursorDrawn(x) && x.cursor != y.cursor) return false;
    return x.shownPage == y.shownPage;
}

// True when both render to the same pixels.
inline bool samePicture(const ShownPicture& a, const ShownPicture& b) {
    return a.options.blinkVisible == b.options.blinkVisible &&
           a.options.cursorVisible == b.options.cursorVisible && samePicture(a, b.snapshot);
}

namespace detail {

// Adds scan lines [first, last) to runs kept from the top down.
inline void addLines(render::RowRuns& runs, int first, int last) {
    if (!runs.empty() && runs.back().last >= first) {
        runs.back().last = std::max(runs.back().last, last);
    } else {
        runs.push_back({first, last});
    }
}

// The text rows that can differ between two text pictures, `x` shown in phases `a` and `y` in
// `b`, as scan lines: rows whose cells differ, rows with a blinking cell when the blink phase
// differs, and the rows of a cursor drawn in one of them where the other does not draw the same.
inline render::RowRuns changedTextLines(const DisplaySnapshot& x, render::RenderOptions a,
                                        const DisplaySnapshot& y, render::RenderOptions b) {
    const bool xCursor = cursorDrawn(x) && a.cursorVisible;
    const bool yCursor = cursorDrawn(y) && b.cursorVisible;
    const bool cursorMoved = xCursor != yCursor || (xCursor && x.cursor != y.cursor);
    const bool blinkFlipped = a.blinkVisible != b.blinkVisible;
    const auto blinks = [](const auto& cells) {
        return std::any_of(cells.begin(), cells.end(),
                           [](const TextCell& c) { return (c.attribute & cga::kBlinkBit) != 0; });
    };
    // A cursor changes only the lines it covers.
    const auto cursorCovers = [&](int row, int line) {
        const auto covers = [&](const CursorState& c) {
            return c.row - 1 == row && render::cursorCoversLine(c.firstLine, c.lastLine, line);
        };
        return (xCursor && covers(x.cursor)) || (yCursor && covers(y.cursor));
    };
    render::RowRuns runs;
    for (int row = 0; row < cga::kTextRows; ++row) {
        const auto& cells = x.shownPage[static_cast<std::size_t>(row)];
        const int top = row * cga::kGlyphPixels;
        if ((&x != &y && cells != y.shownPage[static_cast<std::size_t>(row)]) ||
            (blinkFlipped && blinks(cells))) {
            addLines(runs, top, top + cga::kGlyphPixels);
        } else if (cursorMoved) {
            for (int line = 0; line < cga::kGlyphPixels; ++line)
                if (cursorCovers(row, line)) addLines(runs, top + line, top + line + 1);
        }
    }
    return runs;
}

}  // namespace detail

// The scan lines whose pixels can differ between the two pictures when both are of one mode
// (in the graphics modes with the same colours): in the graphics modes the runs of lines whose
// display memory differs, in the text mode those of the text rows that can differ (none when
// nothing differs). Nothing when anything else differs: any line may then.
inline std::optional<render::RowRuns> changedScanLines(const ShownPicture& a,
                                                       const ShownPicture& b) {
    const DisplaySnapshot& x = a.snapshot;
    const DisplaySnapshot& y = b.snapshot;
    if (x.mode != y.mode) return std::nullopt;
    if (!cga::isGraphics(x.mode)) return detail::changedTextLines(x, a.options, y, b.options);
    if (x.colourEnabled != y.colourEnabled || x.background != y.background ||
        x.palette != y.palette || x.brightPalette != y.brightPalette) {
        return std::nullopt;
    }
    const auto differs = [&](int line) {
        const std::size_t at = cga::scanLineOffset(line);
        return std::memcmp(x.videoMemory.data() + at, y.videoMemory.data() + at,
                           cga::kBytesPerScanLine) != 0;
    };
    render::RowRuns runs;
    for (int line = 0; line < cga::kScanLines; ++line) {
        if (differs(line)) detail::addLines(runs, line, line + 1);
    }
    return runs;
}

// The runs of scan lines a refreshed snapshot says may look different (none when nothing did;
// nothing for the whole picture).
inline std::optional<render::RowRuns> changedLines(const SnapshotChanges& changes) {
    if (changes.whole) return std::nullopt;
    render::RowRuns runs;
    for (int line = 0; line < cga::kScanLines; ++line) {
        if (changes.lines[static_cast<std::size_t>(line)]) detail::addLines(runs, line, line + 1);
    }
    return runs;
}

// The scan lines that change when picture `a` is shown in the phases `options` instead: in the
// text mode the rows of the drawn cursor and of blinking cells whose phase flips, none in the
// graphics modes.
inline render::RowRuns changedScanLines(const ShownPicture& a, render::RenderOptions options) {
    if (cga::isGraphics(a.snapshot.mode)) return {};
    return detail::changedTextLines(a.snapshot, a.options, a.snapshot, options);
}

}  // namespace quill::frontend
