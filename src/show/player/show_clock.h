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
    // Until a key, a function key, or the reading whose value reaches `start`, from a reading of
    // value `value` (below `start`) taken just now: the machine sleeps until then.
    void waitUntilValue(int value, Single start) {
        clock_.waitForNextReading(readingsUntil(value, start));
    }

    // The readings from one of value `value` (0..3599) to the first whose value reaches
    // `start` (above `value`); a start the values never reach (3600 or more) waits until they
    // wrap round to 0.
    static int readingsUntil(int value, Single start);

    // Minutes * 60 + seconds of a reading "HH:MM:SS".
    static int value(std::string_view reading);

  private:
    ProgramClock& clock_;
};

}  // namespace quill
