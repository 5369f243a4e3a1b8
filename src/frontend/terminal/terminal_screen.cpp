/*
 * Compares each snapshot with what was last written and returns the bytes for the difference.
 * Cells go first, then the sixel image if there is one, which has its own record and its own rate
 * limit.
 */
#include "frontend/terminal/terminal_screen.h"

#include "frontend/common/shown_picture.h"

namespace quill::terminal {

namespace {

constexpr auto kImagePeriod = std::chrono::milliseconds(100);

bool sameImage(const DisplaySnapshot& a, const DisplaySnapshot& b) {
    return frontend::samePicture({a, {}}, {b, {}});
}

}  // namespace

void TerminalScreen::resize(TerminalSize size) {
    size_ = size;
    redrawWhole();
}

void TerminalScreen::redrawWhole() {
    whole_ = true;
    writer_.forget();
}

void TerminalScreen::useSixel(std::optional<CellPixels> cell) {
    sixel_ = cell;
    redrawWhole();
}

// Set only while update has held an image back; the caller must call update again at that time for
// it to appear.
std::optional<TerminalScreen::Clock::time_point> TerminalScreen::heldImageDue() const {
    if (!imageHeld_) return std::nullopt;
    return lastImage_ + kImagePeriod;
}

std::string TerminalScreen::update(const DisplaySnapshot& s, Clock::time_point now) {
    const bool image = sixel_ && cga::isGraphics(s.mode) && fitsProgram(size_);
    const SixelPlace place = image ? sixelPlace(size_, *sixel_) : SixelPlace{};
    const TerminalPicture next =
        image ? screenCellsAroundImage(s, size_, place.cells) : screenCells(s, size_, options_);
    if (whole_ || !shown_) {
        writeWhole(next, writer_);
    } else if (next != *shown_) {
        writeChanges(*shown_, next, writer_);
    }
    imageHeld_ = false;
    // Forgetting the image makes a return to the same graphics screen send it again.
    if (!image) {
        imageShown_.reset();
    } else if (whole_ || !imageShown_ || !sameImage(*imageShown_, s)) {
        // A whole redraw sends the image at once, whatever the rate. A held image leaves
        // imageShown_ as it was, so the next update still finds the difference, or nothing to send
        // if the screen has changed back.
        if (whole_ || now - lastImage_ >= kImagePeriod) {
            writer_.moveTo(place.cells.left, place.cells.top);
            writer_.append(encodeSixel(scaledScreen(s, place.width, place.height)));
            writer_.forget();  // the image moved the cursor
            writer_.placeCursor(next.cursor);
            imageShown_ = s;
            lastImage_ = now;
        } else {
            imageHeld_ = true;
        }
    }
    whole_ = false;
    shown_ = next;
    return writer_.take();
}

}  // namespace quill::terminal
