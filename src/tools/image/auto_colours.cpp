// --auto: the colours of the 320 x 200 mode that show this drawing best. Every palette,
// background and brightness a show can give is tried, the drawing's opaque pixels converted
// as the tool converts them (the nearest colour, or a dithered mix seen from afar), and the
// choice with the least error is kept.
#include <limits>

#include "convert/ordered_dither.h"
#include "tools/image/image_options.h"

namespace quill::image_tool {

namespace {

constexpr int kAdapterColours = 16;
constexpr int kFirstBrightBackground = 8;
constexpr std::uint8_t kHalfTransparent = 128;
// At most this many pixels are compared for each choice (every n-th of a larger drawing).
constexpr std::size_t kComparedPixels = 64000;

// The eye sees a picture by its light far more than by its hues: a difference of brightness
// (BT.601 luma of the 8-bit sRGB values) counts this many times a difference of hue.
constexpr double kLumaWeight = 4;

// A mix is seen from afar as its colours' mean, but near as a pattern of the two: how much
// their spread (the pattern's variance) counts against it.
constexpr double kPatternWeight = 0.1;

double squaredDistance(cga::Rgb a, cga::Rgb b) {
    const double dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    const double luma = 0.299 * dr + 0.587 * dg + 0.114 * db;
    const double blue = db - luma, red = dr - luma;
    return kLumaWeight * luma * luma + blue * blue + red * red;
}

// How far the drawing, converted in these colours, is from itself: the sum over the compared
// pixels of the squared difference of the 8-bit sRGB values, brightness weighted above hue.
double conversionError(const Drawing& drawing, std::span<const cga::Rgb> colours, bool dither,
                       std::size_t stride) {
    std::vector<convert::LinearRgb> linear;
    for (const cga::Rgb c : colours) linear.push_back(convert::linearRgb(c));
    double error = 0;
    for (std::size_t i = 0; i < drawing.frame.pixels.size(); i += stride) {
        if (drawing.alpha[i] < kHalfTransparent) continue;
        const cga::Rgb pixel = drawing.frame.pixels[i];
        if (dither) {
            const convert::Mix mix = convert::bestMix(convert::linearRgb(pixel), linear);
            const double spread = squaredDistance(colours[mix.first], colours[mix.second]) *
                                  mix.share * (1 - mix.share);
            error += squaredDistance(pixel, convert::srgb(convert::mixed(mix, linear))) +
                     kPatternWeight * spread;
        } else {
            double nearest = std::numeric_limits<double>::max();
            for (const cga::Rgb c : colours) nearest = std::min(nearest, squaredDistance(pixel, c));
            error += nearest;
        }
    }
    return error;
}

}  // namespace

std::vector<ColourChoice> everyColourChoice() {
    std::vector<ColourChoice> choices;
    for (const int palette : {0, 1})  // palette 2 shows the colours of palette 0
        for (int background = 0; background < kAdapterColours; ++background)
            for (const bool bright : {false, true})
                if (!bright || background < kFirstBrightBackground)
                    choices.push_back({cga::ScreenMode::Colour320, background, palette, bright});
    return choices;
}

ColourChoice bestColourChoice(const Drawing& drawing, bool dither) {
    const std::size_t stride =
        std::max<std::size_t>(1, drawing.frame.pixels.size() / kComparedPixels);
    ColourChoice best;
    double leastError = std::numeric_limits<double>::max();
    for (const ColourChoice& choice : everyColourChoice()) {
        const double error = conversionError(drawing, modeColours(choice), dither, stride);
        if (error < leastError) {
            leastError = error;
            best = choice;
        }
    }
    return best;
}

}  // namespace quill::image_tool
