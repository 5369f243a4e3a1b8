#include "convert/ordered_dither.h"

#include <array>
#include <cmath>
#include <limits>

namespace quill::convert {

namespace {

// The 8 x 8 Bayer matrix: every threshold from 0 to 63 once, neighbours far apart.
constexpr std::array<std::array<int, 8>, 8> kBayer{{
    {0, 32, 8, 40, 2, 34, 10, 42},
    {48, 16, 56, 24, 50, 18, 58, 26},
    {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22},
    {3, 35, 11, 43, 1, 33, 9, 41},
    {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},
    {63, 31, 55, 23, 61, 29, 53, 21},
}};
constexpr double kLevels = 64.0;

// Of two pairs that reach a pixel equally well, the one whose colours lie closer together
// shows a finer pattern: a pair's spread counts this little against it.
constexpr double kSpreadWeight = 1e-3;

LinearRgb operator-(LinearRgb a, LinearRgb b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b};
}
double dot(LinearRgb a, LinearRgb b) {
    return a.r * b.r + a.g * b.g + a.b * b.b;
}

const std::array<double, 256>& linearTable() {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (std::size_t i = 0; i < t.size(); ++i)
            t[i] = linearFromSrgb(static_cast<std::uint8_t>(i));
        return t;
    }();
    return table;
}

}  // namespace

double linearFromSrgb(std::uint8_t value) {
    const double v = value / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

std::uint8_t srgbFromLinear(double value) {
    const double v = value <= 0 ? 0 : value >= 1 ? 1 : value;
    const double encoded = v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
    return static_cast<std::uint8_t>(std::lround(encoded * 255));
}

LinearRgb linearRgb(cga::Rgb colour) {
    const auto& t = linearTable();
    return {t[colour.r], t[colour.g], t[colour.b]};
}

cga::Rgb srgb(LinearRgb colour) {
    return {srgbFromLinear(colour.r), srgbFromLinear(colour.g), srgbFromLinear(colour.b)};
}

Mix bestMix(LinearRgb pixel, std::span<const LinearRgb> colours) {
    Mix best;
    double bestCost = std::numeric_limits<double>::max();
    for (std::size_t a = 0; a < colours.size(); ++a) {
        const LinearRgb from = colours[a];
        for (std::size_t b = a; b < colours.size(); ++b) {
            const LinearRgb span = colours[b] - from;
            const LinearRgb offset = pixel - from;
            const double length = dot(span, span);
            double share = length == 0 ? 0 : dot(offset, span) / length;
            share = share < 0 ? 0 : (share > 1 ? 1 : share);
            const LinearRgb miss{offset.r - share * span.r, offset.g - share * span.g,
                                 offset.b - share * span.b};
            const double missed = dot(miss, miss);
            const double cost = missed + kSpreadWeight * share * (1 - share) * length;
            if (cost < bestCost) {
                bestCost = cost;
                best = {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), share, missed};
            }
        }
    }
    return best;
}

LinearRgb mixed(const Mix& mix, std::span<const LinearRgb> colours) {
    const LinearRgb a = colours[mix.first], b = colours[mix.second];
    return {a.r + mix.share * (b.r - a.r), a.g + mix.share * (b.g - a.g),
            a.b + mix.share * (b.b - a.b)};
}

std::vector<std::uint8_t> ditheredColourNumbers(const render::Frame& drawing,
                                                std::span<const cga::Rgb> colours) {
    std::vector<LinearRgb> linearColours;
    for (const cga::Rgb c : colours) linearColours.push_back(linearRgb(c));
    std::vector<std::uint8_t> numbers;
    numbers.reserve(drawing.pixels.size());
    for (int y = 0; y < drawing.height; ++y) {
        for (int x = 0; x < drawing.width; ++x) {
            const Mix mix = bestMix(linearRgb(drawing.at(x, y)), linearColours);
            const double threshold =
                (kBayer[static_cast<std::size_t>(y % 8)][static_cast<std::size_t>(x % 8)] + 0.5) /
                kLevels;
            numbers.push_back(mix.share > threshold ? mix.second : mix.first);
        }
    }
    return numbers;
}

}  // namespace quill::convert
