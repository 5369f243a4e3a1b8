// The program's clock: a counter of elapsed time read and set as a time of day. It runs on
// the console's time source and starts at 00:00:00 when the machine starts; it is not the
// host's time of day, and setting it changes nothing outside the program.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quill {

class ConsoleCore;

inline constexpr long kSecondsPerDay = 24 * 60 * 60;

// "HH:MM:SS" of a clock value in seconds, rounded to the nearest second (a half second or more
// rounds up), hours counted modulo 24. Pure.
std::string clockReading(double seconds);

// The value in whole seconds of a setting text: hours, optionally followed by ":" and minutes
// and then ":" and seconds, each of one or two digits (hours 0..23, minutes and seconds
// 0..59); missing parts are 0. nullopt for any other text. Pure.
std::optional<long> clockSetting(std::string_view text);

class ProgramClock {
  public:
    explicit ProgramClock(ConsoleCore& core);

    // The clock's reading, 8 characters.
    std::string readClock();
    // Sets the clock; the fraction of a second becomes 0. A text that clockSetting refuses
    // raises IllegalFunctionCall (5).
    void setClock(std::string_view text);
    // One waiting step: returns when a key is typed (at once when one is waiting), a function
    // key is pressed, or the reading has changed `readings` times (the clock passed that many
    // half seconds), whichever comes first; on a virtual clock also when its host moves the
    // clock. A loop of readClock, a keyboard poll and this wait reads every reading it asks
    // for without spinning; a loop that waits for one reading says how many readings away it
    // is, and the machine sleeps until then.
    void waitForNextReading(int readings = 1);

  private:
    double value() const;  // under the lock
    static double nextChange(double value, long readings);

    ConsoleCore& core_;
    double value_ = 0;  // the clock's value, in seconds, at the time source's reading setAt_
    double setAt_ = 0;
};

}  // namespace quill
