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
#include "frontend/render/frame.h"

namespace quill::frontend {

// The cursor is drawn in text mode when it is visible and on the shown page.
constexpr bool cursorDrawn(const DisplaySnapshot& s) {
    return !cga::isGraphics(s.mode) && s.cursor.visible && s.cursorOnShownPage;
}

inline bool anyCellBlinks(const DisplaySnapshot& s) {
    if (cga::isGraphics(s.mode)) return false;
    return std::any_of(s.shownPage.begin(), s.shownPage.end(), [](const auto& row) {
        return std::any_of(row.begin(), row.end(),
                           [](const TextCell& c) { return (c.attribute & cga::kBlinkBit) != 0; });
    });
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

// True when both render to the same pixels. Text mode compares the shown page and the drawn
// cursor; the graphics modes compare display memory and colours.
inline bool samePicture(const ShownPicture& a, const ShownPicture& b) {
    const DisplaySnapshot& x = a.snapshot;
    const DisplaySnapshot& y = b.snapshot;
    if (x.mode != y.mode || x.colourEnabled != y.colourEnabled) return false;
    if (a.options.blinkVisible != b.options.blinkVisible ||
        a.options.cursorVisible != b.options.cursorVisible) {
        return false;
    }
    if (cga::isGraphics(x.mode)) {
        return x.videoMemory == y.videoMemory && x.background == y.background &&
               x.palette == y.palette && x.brightPalette == y.brightPalette;
    }
    if (cursorDrawn(x) != cursorDrawn(y)) return false;
    if (cursorDrawn(x) && x.cursor != y.cursor) return false;
    return x.shownPage == y.shownPage;
}

// The scan lines whose pixels can differ between the two pictures when both are of one
// graphics mode with the same colours: the runs of lines whose display memory differs (none
// when it is the same). Nothing when anything else differs, or in text mode: any line may
// then.
inline std::optional<render::RowRuns> changedScanLines(const ShownPicture& a,
                                                       const ShownPicture& b) {
    const DisplaySnapshot& x = a.snapshot;
    const DisplaySnapshot& y = b.snapshot;
    if (!cga::isGraphics(x.mode) || x.mode != y.mode || x.colourEnabled != y.colourEnabled ||
        x.background != y.background || x.palette != y.palette ||
        x.brightPalette != y.brightPalette) {
        return std::nullopt;
    }
    const auto differs = [&](int line) {
        const std::size_t at = cga::scanLineOffset(line);
        return std::memcmp(x.videoMemory.data() + at, y.videoMemory.data() + at,
                           cga::kBytesPerScanLine) != 0;
    };
    render::RowRuns runs;
    for (int line = 0; line < cga::kScanLines; ++line) {
        if (!differs(line)) continue;
        if (!runs.empty() && runs.back().last == line) {
            runs.back().last = line + 1;
        } else {
            runs.push_back({line, line + 1});
        }
    }
    return runs;
}

}  // namespace quill::frontend
