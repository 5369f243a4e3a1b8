// The machine-speed setting of the window and the web page: how fast costly work (text
// written, display memory drawn) appears. The console charges one unit of work per character
// written and per byte of display memory drawn; at speed 1 a unit costs kSecondsPerWorkUnit of
// real time, about what the original machine took to draw a byte of a picture. The speed (the
// window's QUIL_SPEED, the page's "speed" parameter) is a factor on that: 2 is twice as fast,
// 0.5 half, 0 unpaced. Free of SDL.
#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "console/console_host.h"

namespace quill::frontend {

inline constexpr double kSecondsPerWorkUnit = 25e-6;
inline constexpr double kDefaultSpeed = 1.0;

// The speed factor of a QUIL_SPEED text: a number of 0 or more, blanks around it allowed.
// Anything else gives nothing.
inline std::optional<double> parseSpeed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    double speed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), speed);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    if (!std::isfinite(speed) || speed < 0) return std::nullopt;
    return speed;
}

constexpr Pacing pacingForSpeed(double speed) {
    return {.secondsPerUnit = speed > 0 ? kSecondsPerWorkUnit / speed : 0};
}

}  // namespace quill::frontend
