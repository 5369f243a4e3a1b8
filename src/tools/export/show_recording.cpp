// The recording: the real program in play-only mode on a headless machine whose drawing is
// paced on the virtual clock as the window paces it at speed 1, so an animation takes the time
// a viewer sees it take. While the program waits the screen stands: the host moves the clock
// straight to the reading the program waits for or the moment a question or wait gets its
// answer, whichever comes first, and every look at the screen on the way sees what stands; a
// paced drawing is looked at from the program's thread as it lets time pass. So every time in
// the recording is the clock's own, whatever the look rate.
#include <algorithm>
#include <atomic>
#include <limits>
#include <mutex>

#include "frontend/common/pacing_settings.h"
#include "frontend/headless/headless_machine.h"
#include "shell/menu_shell.h"
#include "tools/export/screen_sampler.h"
#include "tools/export/show_export.h"

namespace quill::show_export {

namespace {

// The program's report of an event the run could not play (on the program's thread).
class StopWatcher {
  public:
    void stopped(const RunStop& stop) {
        std::lock_guard lock(mutex_);
        if (!stop_) stop_ = stop;
    }
    std::optional<RunStop> stop() const {
        std::lock_guard lock(mutex_);
        return stop_;
    }

  private:
    mutable std::mutex mutex_;
    std::optional<RunStop> stop_;
};

}  // namespace

RecordingEnd recordShow(const ShowOnDrives& show, const RecordingOptions& options,
                        FrameSink& frames, const ProgressSink& progress) {
    ScreenSampler sampler(options.fps, frames);
    StopWatcher watcher;
    HeadlessSetup setup;
    setup.drives = show.drives;
    setup.pacing = frontend::pacingForSpeed(frontend::kDefaultSpeed);
    // A paced drawing (an animation of thousands of steps) runs on the program's thread until
    // it is done: the recording looks at the screen and reports progress from there, and
    // switches the machine off when the clock passes maxSeconds in the middle of it.
    std::atomic<Console*> console{nullptr};
    std::atomic<bool> stoppedInDrawing{false};
    setup.pacedPause = [&](double from, double to) {
        const double limit = sampler.origin() + options.maxSeconds;
        const double until = sampler.started() ? std::min(to, limit) : to;
        sampler.standing(from, until);
        if (progress && sampler.started()) progress(until - sampler.origin());
        if (sampler.started() && to >= limit && !stoppedInDrawing.exchange(true))
            hostSide(*console.load()).powerOff();
    };
    const StartOptions start{.playShow = show.name, .loop = false};
    HeadlessMachine machine(
        [&](Console& c) {
            console.store(&c);
            sampler.attach(c);
            runQuillomatic(c, start, [&](const RunStop& stop) { watcher.stopped(stop); });
        },
        std::move(setup));

    const auto ended = [&](RecordingEnd::Kind kind, double seconds) {
        RecordingEnd end{kind, seconds, {}, watcher.stop()};
        if (end.stop && kind == RecordingEnd::Kind::ShowEnded)
            end.kind = RecordingEnd::Kind::Stopped;
        for (TimedTone t : machine.takeTimedTones()) {
            t.at -= sampler.origin();
            if (t.at >= -kSameReading) end.tones.push_back(t);
        }
        return end;
    };
    constexpr double kNotWaiting = -1;
    double answeringFrom = kNotWaiting;  // when the program began to wait for the viewer
    for (;;) {
        if (stoppedInDrawing.load()) {
            sampler.rethrowFailure();
            return ended(RecordingEnd::Kind::MaxSeconds, options.maxSeconds);
        }
        const double now = machine.clock();
        sampler.standing(now, now + kSameReading);
        sampler.rethrowFailure();
        const double recorded = sampler.started() ? now - sampler.origin() : 0;
        if (progress) progress(recorded);
        if (machine.ended()) return ended(RecordingEnd::Kind::ProgramEnded, recorded);
        if (recorded >= options.maxSeconds - kSameReading)
            return ended(RecordingEnd::Kind::MaxSeconds, recorded);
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
                    return ended(RecordingEnd::Kind::ShowEnded, recorded);
                continue;
            }
        } else {
            answeringFrom = kNotWaiting;
        }
        // The program waits: the screen stands as it is until it wakes, so the looks up to then
        // all see this picture, and the clock goes straight there.
        double until = std::numeric_limits<double>::infinity();
        if (sampler.started()) until = std::min(until, sampler.origin() + options.maxSeconds);
        if (answeringFrom != kNotWaiting)
            until = std::min(until, answeringFrom + options.holdSeconds);
        if (const auto reading = machine.awaitedReading()) until = std::min(until, *reading);
        if (until == std::numeric_limits<double>::infinity()) until = now + 1 / options.fps;
        until = std::max(until, now + kSameReading * 10);
        sampler.standing(now, until);
        machine.wait(until - now);
    }
}

}  // namespace quill::show_export
