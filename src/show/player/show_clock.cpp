#include "show/player/show_clock.h"

namespace quill {

namespace {

int twoDigits(std::string_view reading, std::size_t at) {
    if (reading.size() < at + 2) return 0;
    return (reading[at] - '0') * 10 + (reading[at + 1] - '0');
}

}  // namespace

int ShowClock::value(std::string_view reading) {
    return twoDigits(reading, 3) * 60 + twoDigits(reading, 6);
}

}  // namespace quill
