#include "convert/ordered_dither.h"

#include <array>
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

// How strongly a mix of two far-apart colours is avoided: the pattern of black and white
// reads as grey only from afar, so a nearer pair with a slightly larger error is preferred.
constexpr double kMixPenalty = 0.5;

struct Mix {
    std::uint8_t first = 0;
    std::uint8_t second = 0;
    double share = 0;  // of the second colour, 0..1
};

struct Vec {
    double r, g, b;
};
Vec operator-(cga::Rgb a, cga::Rgb b) {
    return {double(a.r) - b.r, double(a.g) - b.g, double(a.b) - b.b};
}
double dot(Vec a, Vec b) {
    return a.r * b.r + a.g * b.g + a.b * b.b;
}

// The pair of colours and the share between them that comes nearest to the pixel.
Mix bestMix(cga::Rgb pixel, std::span<const cga::Rgb> colours) {
    Mix best;
    double bestCost = std::numeric_limits<double>::max();
    for (std::size_t a = 0; a < colours.size(); ++a) {
        for (std::size_t b = a; b < colours.size(); ++b) {
            const Vec span = colours[b] - colours[a];
            const Vec offset = pixel - colours[a];
            const double length = dot(span, span);
            double share = length == 0 ? 0 : dot(offset, span) / length;
            share = share < 0 ? 0 : (share > 1 ? 1 : share);
            const Vec miss{offset.r - share * span.r, offset.g - share * span.g,
                           offset.b - share * span.b};
            const double cost = dot(miss, miss) + kMixPenalty * share * (1 - share) * length;
            if (cost < bestCost) {
                bestCost = cost;
                best = {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b), share};
            }
        }
    }
    return best;
}

}  // namespace

std::vector<std::uint8_t> ditheredColourNumbers(const render::Frame& drawing,
                                                std::span<const cga::Rgb> colours) {
    std::vector<std::uint8_t> numbers;
    numbers.reserve(drawing.pixels.size());
    for (int y = 0; y < drawing.height; ++y) {
        for (int x = 0; x < drawing.width; ++x) {
            const Mix mix = bestMix(drawing.at(x, y), colours);
            const double threshold =
                (kBayer[static_cast<std::size_t>(y % 8)][static_cast<std::size_t>(x % 8)] + 0.5) /
                kLevels;
            numbers.push_back(mix.share > threshold ? mix.second : mix.first);
        }
    }
    return numbers;
}

}  // namespace quill::convert
