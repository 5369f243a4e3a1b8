// The picture actions: loading screen images and pictures, and moving and animating a slot's
// picture by exclusive-or with the slot's size clipped at the right edge and the horizon.
#include "show/files/image_file.h"
#include "show/player/clip_picture.h"
#include "show/player/picture_steps.h"
#include "show/player/player_run.h"

namespace quill {

namespace {

// Slot 1, 2 or 3 by the numeric value of a field; nullptr for any other number.
PictureSlot* slotNumbered(PlayerRun& run, Single number) {
    if (!namesPictureSlot(number)) return nullptr;
    return &run.slots[static_cast<int>(roundHalfAway(number))];
}

PictureSize sizeOf(const PictureSlot& slot) {
    return {Single(slot.width()), Single(slot.rows())};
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
    const Single x = m.x;
    const Single y = m.y;
    PictureSlot* slot = slotNumbered(run, m.slotNumber);
    if (!slot) return;
    const int width = slot->width();
    const int rows = slot->rows();
    storeSize(run.console, *slot, ClipPicture(sizeOf(*slot), x, y, run.state.horizonRow));
    drawAt(run.console, *slot, x, y);
    slot->setWidth(width);
    slot->setRows(rows);
}

// The increments use the exact step count, the number of steps the rounded one (the path:
// animationPath; the steps: animateSteps).
void AnimateObject(PlayerRun& run, const EventText& event) {
    const Animation a = animation(event);
    PictureSlot* slot = slotNumbered(run, a.slotNumber);
    PictureSize before;
    if (slot) {
        before = sizeOf(*slot);
        storeSize(run.console, *slot, ClipPicture(before, a.x1, a.y1, run.state.horizonRow));
    }
    const std::variant<AnimationPath, ErrorCode> path = animationPath(a);
    if (const ErrorCode* error = std::get_if<ErrorCode>(&path)) {
        run.console.control().raiseError(*error);
        return;
    }
    animateSteps(run.console, slot, before, run.state.horizonRow, std::get<AnimationPath>(path));
}

}  // namespace quill
