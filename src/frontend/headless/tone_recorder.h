// Records the tones the speaker plays, for tests and the script driver.
#pragma once

#include <mutex>
#include <vector>

#include "console/console_host.h"

namespace quill {

// A tone and the clock reading at which the speaker was handed it.
struct TimedTone {
    double at = 0;
    Tone tone;
};

class ToneRecorder final : public AudioSink {
  public:
    explicit ToneRecorder(const TimeSource& clock) : clock_(clock) {}
    void play(const Tone& tone) override {
        std::lock_guard lock(mutex_);
        tones_.push_back({clock_.now(), tone});
    }
    // The tones played since the last call (of either).
    std::vector<Tone> take() {
        std::vector<Tone> tones;
        for (const TimedTone& t : takeTimed()) tones.push_back(t.tone);
        return tones;
    }
    std::vector<TimedTone> takeTimed() {
        std::lock_guard lock(mutex_);
        return std::exchange(tones_, {});
    }

  private:
    const TimeSource& clock_;
    std::mutex mutex_;
    std::vector<TimedTone> tones_;
};

}  // namespace quill
