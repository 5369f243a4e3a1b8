// The show clock on the console's clock: readings "HH:MM:SS" rounded to the whole second,
// compared by minutes * 60 + seconds (hours are ignored, so values run 0..3599).
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

namespace quill {

class ShowClock {
  public:
    explicit ShowClock(ProgramClock& clock) : clock_(clock) {}

    std::string reading() { return clock_.readClock(); }
    // Back to 00:00:00, with no fraction of a second.
    void reset() { clock_.setClock("00"); }
    // To the whole second of a reading taken earlier.
    void setBack(std::string_view reading) { clock_.setClock(reading); }
    // Until a key, a function key, or the next reading.
    void waitForNextReading() { clock_.waitForNextReading(); }

    // Minutes * 60 + seconds of a reading "HH:MM:SS".
    static int value(std::string_view reading);

  private:
    ProgramClock& clock_;
};

}  // namespace quill
