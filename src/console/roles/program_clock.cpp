#include "console/roles/program_clock.h"

#include <algorithm>
#include <cmath>

#include "console/model/console_core.h"

namespace quill {

namespace {

constexpr int kMaxHours = 23;
constexpr int kMaxMinutesOrSeconds = 59;
// A wait for the next reading ends this much after the change, so that the reading taken
// next has surely changed.
constexpr double kPastTheChange = 0.001;
// Elapsed time is counted in whole microseconds: two readings of the time source a whole
// number of seconds apart then always lie that many seconds apart, where their difference in
// floating point may fall a rounding error short (and a half second would not round up).
constexpr double kElapsedTicksPerSecond = 1e6;

// One or two digits within a limit, from `text` at `at`; moves `at` past them.
std::optional<int> clockField(std::string_view text, std::size_t& at, int largest) {
    int value = 0;
    std::size_t digits = 0;
    while (at < text.size() && digits < 2 && text[at] >= '0' && text[at] <= '9') {
        value = value * 10 + (text[at++] - '0');
        ++digits;
    }
    if (digits == 0 || value > largest) return std::nullopt;
    return value;
}

}  // namespace

std::string clockReading(double seconds) {
    long whole = static_cast<long>(std::floor(seconds + 0.5)) % kSecondsPerDay;
    if (whole < 0) whole += kSecondsPerDay;
    const auto twoDigits = [](long v) {
        return std::string{static_cast<char>('0' + v / 10), static_cast<char>('0' + v % 10)};
    };
    return twoDigits(whole / 3600) + ":" + twoDigits(whole / 60 % 60) + ":" + twoDigits(whole % 60);
}

std::optional<long> clockSetting(std::string_view text) {
    const int limits[] = {kMaxHours, kMaxMinutesOrSeconds, kMaxMinutesOrSeconds};
    long total = 0;
    long unit = 3600;
    std::size_t at = 0;
    for (int part = 0; part < 3; ++part) {
        const auto field = clockField(text, at, limits[part]);
        if (!field) return std::nullopt;
        total += *field * unit;
        unit /= 60;
        if (at == text.size()) return total;
        if (text[at++] != ':') return std::nullopt;
    }
    return std::nullopt;  // text after the seconds
}

ProgramClock::ProgramClock(ConsoleCore& core) : core_(core), setAt_(core.now()) {}

double ProgramClock::value() const {
    const double elapsed = core_.now() - setAt_;
    return value_ + std::round(elapsed * kElapsedTicksPerSecond) / kElapsedTicksPerSecond;
}

// Where the rounding of the reading moves on for the `readings`-th time after `value`.
double ProgramClock::nextChange(double value, long readings) {
    return std::floor(value + 0.5) + 0.5 + static_cast<double>(readings - 1);
}

std::string ProgramClock::readClock() {
    return core_.step("ReadClock", [&] {
        const double value = this->value();
        core_.observeClock(core_.now() + (nextChange(value, 1) - value) + kPastTheChange);
        return clockReading(value);
    });
}

void ProgramClock::setClock(std::string_view text) {
    core_.step("SetClock", [&] {
        const auto seconds = clockSetting(text);
        if (!seconds) fail(ErrorCode::IllegalFunctionCall);
        value_ = static_cast<double>(*seconds);
        setAt_ = core_.now();
    });
}

void ProgramClock::waitForNextReading(int readings) {
    core_.step("Wait", [&] {
        if (!core_.keys.empty()) return;
        const double value = this->value();
        const double change = nextChange(value, std::clamp<long>(readings, 1, kSecondsPerDay));
        core_.idleWait(core_.now() + (change - value) + kPastTheChange);
    });
}

}  // namespace quill
