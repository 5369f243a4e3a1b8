// Drawing a slot's picture for the move and animate events: its size words set to a clipped
// size, a drawing at a rounded place, and the steps of an animation. Internal to the player (and
// its pace benchmark, bench/animation_pace_benchmark.cpp).
#pragma once

#include "console/console.h"
#include "show/files/image_file.h"
#include "show/player/clip_picture.h"
#include "show/player/event_reading.h"

namespace quill {

// Rounds a clipped size into the slot's two 16-bit words; a size that does not fit them (or one
// whose computation overflowed) is an overflow and leaves the words as they were.
void storeSize(Console& console, PictureSlot& slot, PictureSize size);

// A drawing that does not fit the screen costs a beep and only itself: the slide show's error
// handler answers it with "next" at this place.
void drawAt(Console& console, const PictureSlot& slot, Single x, Single y);

// Each step removes the picture where the step before drew it (or draws it there, when nothing
// was) and draws it at its next place, clipped from the size `before`; without a slot the steps
// only count. A place whose sum overflows is the overflow, before that step draws. The slot keeps
// the clipped size of the last place. Each step also charges the pacing what the original's
// compiled step took besides its two drawings.
void animateSteps(Console& console, PictureSlot* slot, PictureSize before, Single horizonRow,
                  const AnimationPath& path);

}  // namespace quill
