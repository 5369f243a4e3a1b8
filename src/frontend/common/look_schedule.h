// When a frontend looks at the machine's picture. While looks find the picture changing (the
// title's dots, an animation) it looks every display frame by itself; once none has found a
// change for a quarter of a second it watches instead: the console tells it of the next change
// (HostSide::watchPicture and the picture listener), and it looks then, but not sooner than
// three quarters of a frame after its last look, and looks every frame again while changes go
// on. A blink phase that shows (a blinking cell or the drawn cursor, render::blinkPhaseAt on
// the frontend's own clock) flips at moments the frontend knows itself: it looks then too (the
// picture it shows, in the new phase), unless its display blinks by itself (a terminal).
// Otherwise it sleeps. Free of SDL.
#pragma once

#include <algorithm>
#include <chrono>
#include <optional>

#include "console/console_host.h"
#include "frontend/common/shown_picture.h"

namespace quill::frontend {

class LookSchedule {
  public:
    using Clock = std::chrono::steady_clock;
    enum class Blink { Drawn, ByTheDisplay };

    // How long looks go on every frame after the last that found a change.
    static constexpr auto kLookingOn = std::chrono::milliseconds(250);

    // `start` is the origin of the blink phases; `frame` a display frame.
    LookSchedule(Clock::time_point start, Clock::duration frame, Blink blink = Blink::Drawn)
        : start_(start), frame_(frame), blink_(blink) {}

    // A look was taken at `at` and showed `shown`; `changed`: not what the look before showed.
    void looked(Clock::time_point at, const DisplaySnapshot& shown, bool changed) {
        last_ = at;
        told_ = false;
        if (changed || !lastChange_) {
            lastChange_ = at;
            watching_ = false;
        }
        blinkFlip_.reset();
        if (blink_ == Blink::Drawn && blinkShows(shown)) {
            blinkFlip_ =
                start_ +
                nextBlinkChange(std::chrono::duration_cast<std::chrono::nanoseconds>(at - start_));
        }
    }
    // Whether to ask the console to tell of the next change now, instead of looking again a
    // frame on: no look has found a change for kLookingOn.
    bool wantsToWatch() const { return !watching_ && last_ && *last_ - *lastChange_ >= kLookingOn; }
    // The console tells of the next change from now on (it had none since the last look).
    void watching() { watching_ = true; }
    // The console told of a change (or the frontend wants the console's picture at its next
    // look: a screenshot, the end).
    void pictureChanged() { told_ = true; }
    // Whether a look now takes the console's picture: always while looking every frame; once
    // watching, only after a change was told (else the picture shown is drawn in new blink
    // phases).
    bool wantsPicture() const { return !watching_ || told_; }
    // After a look that showed `shown`: once no look has found a change for kLookingOn, asks
    // the console to tell of the next one instead of looking every frame.
    void watchWhenStill(HostSide& host, const DisplaySnapshot& shown) {
        if (wantsToWatch() && host.watchPicture(shown)) watching();
    }

    // When to look next; nothing: not before the console tells of a change.
    std::optional<Clock::time_point> next() const {
        std::optional<Clock::time_point> next = blinkFlip_;
        std::optional<Clock::time_point> look;
        if (!last_) {
            look = start_;
        } else if (!watching_) {
            look = *last_ + frame_;
        } else if (told_) {
            look = *last_ + frame_ * 3 / 4;
        }
        if (look) next = next ? std::min(*next, *look) : *look;
        return next;
    }

  private:
    Clock::time_point start_;
    Clock::duration frame_;
    Blink blink_;
    std::optional<Clock::time_point> last_;
    std::optional<Clock::time_point> lastChange_;
    std::optional<Clock::time_point> blinkFlip_;
    bool watching_ = false;
    bool told_ = false;
};

}  // namespace quill::frontend
