// When a frontend looks at the machine's picture. The console tells it when the picture has
// changed (HostSide::setPictureListener): it looks then, but not sooner than three quarters of
// a display frame after its last look, so a program that draws all the time is looked at about
// once a frame and one that draws now and then at once. A blink phase that shows (a blinking
// cell or the drawn cursor, render::blinkPhaseAt on the frontend's own clock) flips at
// moments the frontend knows itself: it looks then too, unless its display blinks by itself (a
// terminal). Otherwise it sleeps. Free of SDL.
#pragma once

#include <algorithm>
#include <chrono>
#include <optional>

#include "frontend/common/shown_picture.h"

namespace quill::frontend {

class LookSchedule {
  public:
    using Clock = std::chrono::steady_clock;

    enum class Blink { Drawn, ByTheDisplay };

    // `start` is the origin of the blink phases; `frame` a display frame.
    LookSchedule(Clock::time_point start, Clock::duration frame, Blink blink = Blink::Drawn)
        : start_(start), shortest_(frame * 3 / 4), blink_(blink) {}

    // The console has told of a change (the first look is due at once without it).
    void pictureChanged() { changed_ = true; }
    // A look was taken at `at` and showed `shown`.
    void looked(Clock::time_point at, const DisplaySnapshot& shown) {
        last_ = at;
        changed_ = false;
        blinkFlip_.reset();
        if (blink_ == Blink::Drawn && blinkShows(shown)) {
            blinkFlip_ =
                start_ +
                nextBlinkChange(std::chrono::duration_cast<std::chrono::nanoseconds>(at - start_));
        }
    }
    // When to look next; nothing: not before the console tells of a change.
    std::optional<Clock::time_point> next() const {
        std::optional<Clock::time_point> next = blinkFlip_;
        if (changed_) {
            const Clock::time_point soonest = last_ ? *last_ + shortest_ : start_;
            next = next ? std::min(*next, soonest) : soonest;
        }
        return next;
    }

  private:
    Clock::time_point start_;
    Clock::duration shortest_;
    Blink blink_;
    std::optional<Clock::time_point> last_;
    std::optional<Clock::time_point> blinkFlip_;
    bool changed_ = true;
};

}  // namespace quill::frontend
