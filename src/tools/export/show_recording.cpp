// The recording: the real program in play-only mode on a headless machine whose drawing is
// paced on the virtual clock as the window paces it at speed 1, so an animation takes the time
// a viewer sees it take. The screen is looked at every 1/fps seconds of the clock, also in the
// middle of a paced drawing; questions and waits for a key get their answer after a while.
#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>

#include "frontend/common/pacing_settings.h"
#include "frontend/headless/headless_machine.h"
#include "frontend/render/renderer.h"
#include "shell/menu_shell.h"
#include "tools/export/show_export.h"

namespace quill::show_export {

namespace {

constexpr double kSameReading = 1e-9;

// The looks at the screen at 0, 1/fps, 2/fps ...: taken by the host after time has passed and
// by the program's thread while a paced drawing lets time pass. Hands on the pictures that
// differ from the one before.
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

  public:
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

}  // namespace

RecordingEnd recordShow(const ShowOnDrives& show, const RecordingOptions& options,
                        FrameSink& frames, const ProgressSink& progress) {
    ScreenSampler sampler(options.fps, frames);
    HeadlessSetup setup;
    setup.drives = show.drives;
    setup.pacing = frontend::pacingForSpeed(frontend::kDefaultSpeed);
    // A paced drawing (an animation of thousands of steps) runs on the program's thread until
    // it is done: the recording looks at the screen and reports progress from there, and
    // switches the machine off when the clock passes maxSeconds in the middle of it.
    std::atomic<Console*> console{nullptr};
    std::atomic<bool> stoppedInDrawing{false};
    setup.pacedPause = [&](double, double to) {
        const double limit = sampler.origin() + options.maxSeconds;
        const double until = std::min(to, limit);
        sampler.before(until);
        if (progress) progress(until - sampler.origin());
        if (to >= limit && !stoppedInDrawing.exchange(true)) hostSide(*console.load()).powerOff();
    };
    const StartOptions start{.playShow = show.name, .loop = false};
    HeadlessMachine machine(
        [&](Console& c) {
            console.store(&c);
            sampler.attach(c);
            runQuillomatic(c, start);
        },
        std::move(setup));

    constexpr double kNotWaiting = -1;
    double answeringFrom = kNotWaiting;  // when the program began to wait for the viewer
    for (;;) {
        if (stoppedInDrawing.load()) {
            sampler.rethrowFailure();
            return {RecordingEnd::Kind::MaxSeconds, options.maxSeconds};  // from the origin
        }
        const double now = machine.clock();
        sampler.through(now);
        sampler.rethrowFailure();
        const double recorded = now - sampler.origin();
        if (progress) progress(recorded);
        if (machine.ended()) return {RecordingEnd::Kind::ProgramEnded, recorded};
        if (recorded >= options.maxSeconds - kSameReading)
            return {RecordingEnd::Kind::MaxSeconds, recorded};
        const AwaitedInput awaited = machine.awaitedInput();
        if (awaited == AwaitedInput::Key || awaited == AwaitedInput::Line) {
            if (answeringFrom == kNotWaiting) answeringFrom = now;
            if (now - answeringFrom >= options.holdSeconds - kSameReading) {
                answeringFrom = kNotWaiting;
                sampler.keyPressed();
                if (awaited == AwaitedInput::Line) {
                    machine.type(options.answer);
                    machine.press(KeyPress::character(ascii::kEnter));
                } else {
                    machine.press(KeyPress::character(' '));
                }
                // The key after "THE END" or an error's message leads back to the editor.
                if (!cga::isGraphics(machine.snapshot().mode))
                    return {RecordingEnd::Kind::ShowEnded, recorded};
                continue;
            }
        } else {
            answeringFrom = kNotWaiting;
        }
        double until = std::min(sampler.nextTime(), sampler.origin() + options.maxSeconds);
        if (answeringFrom != kNotWaiting)
            until = std::min(until, answeringFrom + options.holdSeconds);
        machine.wait(std::max(until - now, kSameReading * 10));
    }
}

}  // namespace quill::show_export
