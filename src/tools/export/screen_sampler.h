// The recording's looks at the screen, at 0, 1/fps, 2/fps ... of the clock: taken by the host
// after time has passed, and by the program's thread while a paced drawing lets time pass.
// Hands the show's pictures that differ from the one before to a frame sink.
#pragma once

#include <atomic>
#include <exception>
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
    double nextTime() const {
        std::lock_guard lock(mutex_);
        return timeOf(next_);
    }
    // Every look due at or before `seconds`.
    void through(double seconds) {
        lookWhile([&](double t) { return t <= seconds + kSameReading; });
    }
    // Every look due before `seconds` (a paced drawing lets the time up to it pass).
    void before(double seconds) {
        lookWhile([&](double t) { return t < seconds - kSameReading; });
    }

    // The clock reading of the show's first picture (0 until it is seen): the recording's
    // times count from it.
    double origin() const { return origin_.load(); }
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
    double timeOf(long look) const { return static_cast<double>(look) / fps_; }

    template <class Due>
    void lookWhile(Due due) {
        Console* console = console_.load();
        if (!console) return;
        std::lock_guard lock(mutex_);
        while (due(timeOf(next_))) {
            const DisplaySnapshot shown = hostSide(*console).snapshot();
            // The show is what the player's four-colour screen shows up to the key that ends
            // it. The start-up's screen of the same mode, which the program leaves by itself
            // for the editor's set-up, was not the show: the recording starts again.
            const bool onPlayerScreen = shown.mode == cga::ScreenMode::Colour320;
            if (onPlayerScreen && stage_ == Stage::BeforeShow) {
                stage_ = Stage::InShow;
                origin_.store(timeOf(next_));
            }
            if (!onPlayerScreen && stage_ == Stage::InShow) {
                stage_ = keyPressed_ ? Stage::AfterShow : Stage::BeforeShow;
                if (stage_ == Stage::BeforeShow) deliver([&] { frames_.restart(); });
                last_.reset();
            }
            render::Frame picture = render::renderDisplay(shown);
            if (stage_ == Stage::InShow && (!last_ || picture != *last_)) {
                deliver([&] { frames_.picture(picture, timeOf(next_) - origin_.load()); });
                last_ = std::move(picture);
            }
            ++next_;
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
