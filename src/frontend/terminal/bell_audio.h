// The speaker of a terminal that has only its bell (over SSH, the default): each beep rings the
// bell once, music is silent. A bell that comes while the beep before would still sound (the
// refused key's second tone, beeps in a row) is not rung again: a terminal's bell cannot sound
// twice at once.
#pragma once

#include <functional>
#include <mutex>

#include "console/console_host.h"

namespace quill::terminal {

class BellAudio final : public AudioSink {
  public:
    // `now` is the time in seconds; `rung` is called (on the program's thread) when a bell is
    // due, so the frontend wakes to write it.
    BellAudio(std::function<double()> now, std::function<void()> rung)
        : now_(std::move(now)), rung_(std::move(rung)) {}

    void play(const Tone&) override {}
    void alert(const Tone& tone) override;
    void silence() override;

    // The frontend: the bells due since it last asked.
    int takeBells();

  private:
    std::function<double()> now_;
    std::function<void()> rung_;
    std::mutex mutex_;
    double soundingUntil_ = -1;
    int due_ = 0;
};

}  // namespace quill::terminal
