// Records the tones the speaker plays, for tests and the script driver.
#pragma once

#include <mutex>
#include <vector>

#include "console/console_host.h"

namespace quill {

class ToneRecorder final : public AudioSink {
  public:
    void play(const Tone& tone) override {
        std::lock_guard lock(mutex_);
        tones_.push_back(tone);
    }
    // The tones played since the last call.
    std::vector<Tone> take() {
        std::lock_guard lock(mutex_);
        return std::exchange(tones_, {});
    }

  private:
    std::mutex mutex_;
    std::vector<Tone> tones_;
};

}  // namespace quill
