// The picture actions: loading screen images and pictures, and moving and animating a slot's
// picture by exclusive-or with the slot's size clipped at the right edge and the horizon.
#include <limits>

#include "show/files/image_file.h"
#include "show/player/clip_picture.h"
#include "show/player/player_run.h"

namespace quill {

namespace {

// Slot 1, 2 or 3 by the numeric value of a field; nullptr for any other number.
PictureSlot* slotNumbered(PlayerRun& run, float number) {
    for (int n = 1; n <= kPictureSlotCount; ++n)
        if (number == static_cast<float>(n)) return &run.slots[n];
    return nullptr;
}

PictureSize sizeOf(const PictureSlot& slot) {
    return {static_cast<float>(slot.width()), static_cast<float>(slot.rows())};
}

// Rounds a clipped size into the slot's two 16-bit words; a size that does not fit them is an
// overflow and leaves the words as they were.
void storeSize(PlayerRun& run, PictureSlot& slot, PictureSize size) {
    const long width = roundHalfAway(size.width);
    const long rows = roundHalfAway(size.rows);
    constexpr long kLow = std::numeric_limits<std::int16_t>::min();
    constexpr long kHigh = std::numeric_limits<std::int16_t>::max();
    if (width < kLow || width > kHigh || rows < kLow || rows > kHigh) {
        run.console.control().raiseError(ErrorCode::Overflow);
        return;
    }
    slot.setWidth(static_cast<int>(width));
    slot.setRows(static_cast<int>(rows));
}

// A drawing that does not fit the screen costs a beep and only itself: the slide show's error
// handler answers it with "next" at this place.
void drawAt(PlayerRun& run, const PictureSlot& slot, float x, float y) {
    const auto place = run.console.control().at(Place::PlayerPictureDraw);
    DrawPicture(run.console, slot, screenNumber(x), screenNumber(y));
}

}  // namespace

// Details: a screen image's file name, or a picture's file name, "\A#" and the slot digit.
void OverlayImage(PlayerRun& run, const EventText& event) {
    const ImageLoad load = imageLoad(event);
    if (!load.picture) {
        LoadImageFile(run.console, load.file, kScreenBuffer);
        return;
    }
    PictureSlot* slot = slotNumbered(run, load.slotNumber);
    if (slot) LoadImageFile(run.console, load.file, *slot);
}

// Details "A#", slot digit, "\", x, ",", y. The slot's size is back as it was afterwards.
void MoveObject(PlayerRun& run, const EventText& event) {
    const Move m = pictureMove(event);
    const float x = m.x;
    const float y = m.y;
    PictureSlot* slot = slotNumbered(run, m.slotNumber);
    if (!slot) return;
    const int width = slot->width();
    const int rows = slot->rows();
    storeSize(run, *slot, ClipPicture(sizeOf(*slot), x, y, run.state.horizonRow));
    drawAt(run, *slot, x, y);
    slot->setWidth(width);
    slot->setRows(rows);
}

// Each step removes the picture where the step before drew it (or draws it there, when nothing
// was) and draws it at its next place. The increments use the exact step count, the number of
// steps the rounded one. The slot keeps the clipped size of the last place.
void AnimateObject(PlayerRun& run, const EventText& event) {
    const Animation a = animation(event);
    PictureSlot* slot = slotNumbered(run, a.slotNumber);
    PictureSize before;
    if (slot) {
        before = sizeOf(*slot);
        storeSize(run, *slot, ClipPicture(before, a.x1, a.y1, run.state.horizonRow));
    }
    if (a.steps == 0) {
        run.console.control().raiseError(ErrorCode::DivisionByZero);
        return;
    }
    const float dx = (a.x2 - a.x1) / a.steps;
    const float dy = (a.y2 - a.y1) / a.steps;
    const long steps = roundHalfAway(a.steps);
    if (steps > kMostAnimationSteps) {
        run.console.control().raiseError(ErrorCode::Overflow);
        return;
    }
    float x = a.x1;
    float y = a.y1;
    for (long k = 1; k <= steps; ++k) {
        const float xn = x + dx;
        const float yn = y + dy;
        if (slot) {
            const PictureSize next = ClipPicture(before, xn, yn, run.state.horizonRow);
            drawAt(run, *slot, x, y);
            storeSize(run, *slot, next);
            drawAt(run, *slot, xn, yn);
        }
        x = xn;
        y = yn;
    }
}

}  // namespace quill
