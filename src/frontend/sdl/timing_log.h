// The window's timing log, for measuring it from outside (start-up, key to picture): one
// line for each key it takes and each picture it presents, with the wall-clock time in
// microseconds since 1970, the clock a script reads with `date +%s%N`:
//
//   key 1766400000123456
//   present 1766400000130000 640x200 9800    a new picture, rendered and presented in 9800 us
//   redraw 1766400000150000 640x200 7000     the last picture again (uncovered, resized)
//
// Presented means handed to the display: under X11 a small change is sent without waiting for
// the server (see x11_sender.h), a large one once the server has taken it.
//
// quillomatic writes it when QUIL_TIMING_LOG names a file; without it nothing is timed. Lines
// reach the file at most some 100 ms after they happen: while the window wakes often it
// writes them out every 100 ms (a write for every present would itself be a good part of a
// busy window's cost), and before it sleeps longer than that.
#pragma once

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace quill::window {

class TimingLog {
  public:
    // Opens (truncates) the file; nullptr with the reason on standard error when it cannot.
    static std::unique_ptr<TimingLog> open(const std::string& path);
    ~TimingLog();
    TimingLog(const TimingLog&) = delete;
    TimingLog& operator=(const TimingLog&) = delete;

    void key();
    // `took`: from the snapshot taken to the present done.
    void present(int width, int height, bool newPicture, std::chrono::microseconds took);
    // Writes out the lines kept back once the last write is 100 ms old.
    void tick();
    // The window is about to sleep until `until` (nothing: until an event): the lines kept
    // back are written out now unless it wakes before they are due.
    void beforeSleep(std::optional<std::chrono::steady_clock::time_point> until);

  private:
    using Clock = std::chrono::steady_clock;
    explicit TimingLog(std::FILE* file) : file_(file) {}
    void line(const char* what, const std::string& rest);

    std::FILE* file_;
    void writeOut(Clock::time_point now);

    bool kept_ = false;  // lines not written out yet
    Clock::time_point written_ = Clock::now();
};

}  // namespace quill::window
