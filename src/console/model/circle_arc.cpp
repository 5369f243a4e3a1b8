#include "console/model/circle_arc.h"

#include <algorithm>
#include <cmath>

#include "console/text/number_text.h"

namespace quill {

namespace {
// Angles a hair beyond a full turn (a program's 6.2832) are still a full turn.
constexpr double kAngleSlack = 1e-3;
// Steps along the arc of at most half a pixel keep consecutive points touching.
constexpr double kPixelsPerStep = 0.5;
// Coordinates and radii are the program's 16-bit integers.
constexpr double kLargest = 32767;
}  // namespace

bool validArc(const CircleArc& a) {
    const auto angle = [](double v) { return v >= 0 && v <= kFullTurn + kAngleSlack; };
    const auto coordinate = [](double v) { return v >= -kLargest && v <= kLargest; };
    return a.radius >= 0 && a.radius <= kLargest && a.aspect >= 0 && std::isfinite(a.aspect) &&
           coordinate(a.centreX) && coordinate(a.centreY) && angle(a.startAngle) &&
           angle(a.endAngle);
}

std::vector<PixelPoint> arcPixels(const CircleArc& a) {
    const double rx = a.aspect < 1 ? a.radius : a.radius / a.aspect;
    const double ry = a.aspect < 1 ? a.radius * a.aspect : a.radius;
    const double start = a.startAngle;
    const double end = a.endAngle < start ? a.endAngle + kFullTurn : a.endAngle;
    const double sweep = end - start;
    const double largest = std::max({rx, ry, 1.0});
    const long steps = std::max(1L, static_cast<long>(std::ceil(sweep * largest / kPixelsPerStep)));
    std::vector<PixelPoint> points;
    for (long i = 0; i <= steps; ++i) {
        const double angle = start + sweep * static_cast<double>(i) / static_cast<double>(steps);
        const PixelPoint p{static_cast<int>(roundHalfAway(a.centreX + rx * std::cos(angle))),
                           static_cast<int>(roundHalfAway(a.centreY - ry * std::sin(angle)))};
        if (points.empty() || !(points.back() == p)) points.push_back(p);
    }
    return points;
}

}  // namespace quill
