#include "show/player/show_clock.h"

#include <algorithm>
#include <cmath>

namespace quill {

namespace {

constexpr int kValuesPerHour = 3600;

int twoDigits(std::string_view reading, std::size_t at) {
    if (reading.size() < at + 2) return 0;
    return (reading[at] - '0') * 10 + (reading[at + 1] - '0');
}

}  // namespace

int ShowClock::readingsUntil(int value, Single start) {
    const int toWrap = kValuesPerHour - value;
    const double readings = std::ceil(start.toDouble() - value);  // exact: whole values are
    if (!(readings < toWrap)) return toWrap;
    return std::max(1, static_cast<int>(readings));
}

int ShowClock::value(std::string_view reading) {
    return twoDigits(reading, 3) * 60 + twoDigits(reading, 6);
}

}  // namespace quill
