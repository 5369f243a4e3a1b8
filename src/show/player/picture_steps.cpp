#include "show/player/picture_steps.h"

#include <cstdint>
#include <limits>

#include "program_flow.h"
#include "show/player/event_fields.h"

namespace quill {

namespace {

// One step's own work in the original: the next place (two sums), the clipping subroutine (the
// call, two assignments, two tests of two and one operations, the return), the slot test, the
// two size words stored with their rounding, the place moved on, and the loop.
constexpr ProgramWork kStepWork{.statements = 14, .operations = 8};

}  // namespace

void storeSize(Console& console, PictureSlot& slot, PictureSize size) {
    const long width = roundHalfAway(size.width);
    const long rows = roundHalfAway(size.rows);
    constexpr long kLow = std::numeric_limits<std::int16_t>::min();
    constexpr long kHigh = std::numeric_limits<std::int16_t>::max();
    if (width < kLow || width > kHigh || rows < kLow || rows > kHigh) {
        console.control().raiseError(ErrorCode::Overflow);
        return;
    }
    slot.setWidth(static_cast<int>(width));
    slot.setRows(static_cast<int>(rows));
}

void drawAt(Console& console, const PictureSlot& slot, Single x, Single y) {
    const auto place = console.control().at(places::PlayerPictureDraw);
    DrawPicture(console, slot, screenNumber(x), screenNumber(y));
}

void animateSteps(Console& console, PictureSlot* slot, PictureSize before, Single horizonRow,
                  const AnimationPath& path) {
    Single x = path.x;
    Single y = path.y;
    for (long k = 1; k <= path.count; ++k) {
        const Single xn = x + path.dx;
        const Single yn = y + path.dy;
        console.control().chargeWork(kStepWork);
        if (xn.overflowed() || yn.overflowed()) {
            console.control().raiseError(ErrorCode::Overflow);
            return;
        }
        if (slot) {
            const PictureSize next = ClipPicture(before, xn, yn, horizonRow);
            if (next.width.overflowed() || next.rows.overflowed()) {
                console.control().raiseError(ErrorCode::Overflow);
                return;
            }
            drawAt(console, *slot, x, y);
            storeSize(console, *slot, next);
            drawAt(console, *slot, xn, yn);
        }
        x = xn;
        y = yn;
    }
}

}  // namespace quill
