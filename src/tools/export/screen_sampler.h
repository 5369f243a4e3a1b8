// The recording's looks at the screen. The show's time starts when the player's screen first
// stands (its origin); from there the screen is looked at every 1/fps seconds, by the host
// after time has passed and by the program's thread while a paced drawing lets time pass.
// Hands the show's pictures that differ from the one before to a frame sink.
#pragma once

#include <atomic>
#include <exception>
#include <limits>
#include <mutex>
#include <optional>

#include "console/console_host.h"
#include "frontend/render/renderer.h"
#include "tools/export/show_export.h"

namespace quill::show_export {

inline constexpr double kSameReading = 1e-9;

class ScreenSampler {
  public:
    ScreenSampler(double fps, FrameSink& frames) : fps_(fps), frames_(frames) {}

    void attach(Console& console) { console_.store(&console); }

    // The screen as it stands at clock reading `now` stands until `until`: the show starts at
    // `now` if this is its first picture, and every look due from `now` up to (not including)
    // `until` sees it. The host passes until = now + kSameReading after each wait.
    void standing(double now, double until) {
        Console* console = console_.load();
        if (!console) return;
        std::lock_guard lock(mutex_);
        const DisplaySnapshot shown = hostSide(*console).snapshot();
        follow(shown.mode, now);
        if (stage_ != Stage::InShow || timeOf(next_) >= until - kSameReading) return;
        render::Frame picture = render::renderDisplay(shown);
        if (!last_ || picture != *last_) {
            const double at = timeOf(next_) - origin_.load();
            deliver([&] { frames_.picture(picture, at); });
            last_ = std::move(picture);
        }
        while (timeOf(next_) < until - kSameReading) ++next_;
    }

    // The clock reading of the next look; infinity before the show has started.
    double nextTime() const {
        std::lock_guard lock(mutex_);
        return stage_ == Stage::InShow ? timeOf(next_) : std::numeric_limits<double>::infinity();
    }
    // The clock reading of the show's first picture (0 until it is seen): the recording's
    // times count from it.
    double origin() const { return origin_.load(); }
    bool started() const {
        std::lock_guard lock(mutex_);
        return stage_ != Stage::BeforeShow;
    }
    // The host is about to press a key: a screen change after it may end the show.
    void keyPressed() {
        std::lock_guard lock(mutex_);
        keyPressed_ = true;
    }
    // Rethrows what the frame sink raised, on the host's thread.
    void rethrowFailure() const {
        std::lock_guard lock(mutex_);
        if (failure_) std::rethrow_exception(failure_);
    }

  private:
    double timeOf(long look) const { return origin_.load() + static_cast<double>(look) / fps_; }

    // The show is what the player's four-colour screen shows up to the key that ends it. The
    // start-up's screen of the same mode, which the program leaves by itself for the editor's
    // set-up, was not the show: the recording starts again.
    void follow(cga::ScreenMode mode, double now) {
        const bool onPlayerScreen = mode == cga::ScreenMode::Colour320;
        if (onPlayerScreen && stage_ == Stage::BeforeShow) {
            stage_ = Stage::InShow;
            origin_.store(now);
            next_ = 0;
        }
        if (!onPlayerScreen && stage_ == Stage::InShow) {
            stage_ = keyPressed_ ? Stage::AfterShow : Stage::BeforeShow;
            if (stage_ == Stage::BeforeShow) deliver([&] { frames_.restart(); });
            last_.reset();
        }
    }

    // Calls the sink; what it raises (perhaps on the program's thread) the host rethrows.
    template <class Call>
    void deliver(Call call) {
        if (failure_) return;
        try {
            call();
        } catch (...) {
            failure_ = std::current_exception();
        }
    }

    double fps_;
    FrameSink& frames_;
    std::atomic<Console*> console_{nullptr};
    mutable std::mutex mutex_;
    long next_ = 0;
    std::optional<render::Frame> last_;
    enum class Stage { BeforeShow, InShow, AfterShow } stage_ = Stage::BeforeShow;
    bool keyPressed_ = false;
    std::atomic<double> origin_{0};
    std::exception_ptr failure_;
};

}  // namespace quill::show_export
