// What the terminal shows of the emulated display, and the bytes that bring it up to date:
// only the cells that changed, the cursor where the program has it; on a terminal that draws
// sixel graphics, the graphics screens as images of their own pixels (at most ten a second).
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "console/console_host.h"
#include "frontend/terminal/cell_grid.h"
#include "frontend/terminal/screen_cells.h"
#include "frontend/terminal/sixel.h"
#include "frontend/terminal/vt_writer.h"

namespace quill::terminal {

class TerminalScreen {
  public:
    using Clock = std::chrono::steady_clock;

    TerminalScreen(ColourDepth depth, CellOptions options, TerminalSize size)
        : writer_(depth), options_(options), size_(size) {}

    // The terminal's new size: the next update writes the whole screen.
    void resize(TerminalSize size);
    // The next update writes the whole screen (the user asked, or another program wrote there).
    void redrawWhole();
    // Graphics screens as sixel images of this cell size from now on, or (nothing) as half
    // blocks.
    void useSixel(std::optional<CellPixels> cell);

    // The bytes that bring the terminal from what it shows to `s`: none when it shows it.
    std::string update(const DisplaySnapshot& s, Clock::time_point now);
    // When an image held back by the rate of images may be written: look again then.
    std::optional<Clock::time_point> heldImageDue() const;

  private:
    VtWriter writer_;
    CellOptions options_;
    TerminalSize size_;
    std::optional<TerminalPicture> shown_;
    bool whole_ = true;
    std::optional<CellPixels> sixel_;
    std::optional<DisplaySnapshot> imageShown_;
    Clock::time_point lastImage_{};
    bool imageHeld_ = false;
};

}  // namespace quill::terminal
