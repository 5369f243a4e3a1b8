#include "console/model/circle_arc.h"

#include <cmath>
#include <cstddef>

#include "console/text/number_text.h"

namespace quill {

namespace {
// Angles a hair beyond a full turn (a program's 6.2832) are still a full turn.
constexpr double kAngleSlack = 1e-3;
// Coordinates and radii are the program's 16-bit integers.
constexpr double kLargest = 32767;
// The aspect's fixed-point unit.
constexpr long kAspectOne = 256;

// Offsets from the centre, x to the right and y upwards.
struct Offset {
    long x = 0;
    long y = 0;
};

// One octant of the midpoint circle: from (0, r) while x <= y, one pixel per step.
std::vector<Offset> octant(long r) {
    std::vector<Offset> points;
    long x = 0;
    long y = r;
    long d = 1 - r;
    while (x <= y) {
        points.push_back({x, y});
        if (d < 0) {
            d += 2 * x + 3;
        } else {
            d += 2 * (x - y) + 5;
            --y;
        }
        ++x;
    }
    return points;
}

void appendDistinct(std::vector<Offset>& ring, Offset p) {
    if (ring.empty() || ring.back().x != p.x || ring.back().y != p.y) ring.push_back(p);
}

// The whole circle from the rightmost point anticlockwise, each point once.
std::vector<Offset> ring(long r) {
    const std::vector<Offset> g = octant(r);
    // Octant k covers angles k x 45 to (k + 1) x 45 degrees; the odd ones run the generated
    // points backwards so that the ring keeps turning one way.
    constexpr int kSigns[8][4] = {
        // x from (a: generated x, b: generated y), sign, y from, sign
        {1, 1, 0, 1},   {0, 1, 1, 1},   {0, -1, 1, 1}, {1, -1, 0, 1},
        {1, -1, 0, -1}, {0, -1, 1, -1}, {0, 1, 1, -1}, {1, 1, 0, -1},
    };
    std::vector<Offset> points;
    points.reserve(8 * g.size());
    for (int k = 0; k < 8; ++k) {
        const auto& s = kSigns[k];
        for (std::size_t i = 0; i < g.size(); ++i) {
            const Offset q = g[k % 2 == 0 ? i : g.size() - 1 - i];
            appendDistinct(points, {s[1] * (s[0] ? q.y : q.x), s[3] * (s[2] ? q.y : q.x)});
        }
    }
    while (points.size() > 1 && points.back().x == points.front().x &&
           points.back().y == points.front().y)
        points.pop_back();
    return points;
}

// v x fraction / 256, rounded to the nearest, halves away from zero.
long scaled(long v, long fraction) {
    const long product = v * fraction;
    const long half = kAspectOne / 2;
    return product >= 0 ? (product + half) / kAspectOne : -((-product + half) / kAspectOne);
}

// The point count of an angle along a ring of n points.
long pointOfAngle(double angle, std::size_t n) {
    return roundHalfAway(angle / kFullTurn * static_cast<double>(n));
}

}  // namespace

bool validArc(const CircleArc& a) {
    const auto angle = [](double v) { return v >= 0 && v <= kFullTurn + kAngleSlack; };
    const auto coordinate = [](double v) { return v >= -kLargest && v <= kLargest; };
    return a.radius >= 0 && a.radius <= kLargest && a.aspect >= 0 && std::isfinite(a.aspect) &&
           coordinate(a.centreX) && coordinate(a.centreY) && angle(a.startAngle) &&
           angle(a.endAngle);
}

std::vector<PixelPoint> arcPixels(const CircleArc& a) {
    const std::vector<Offset> circle = ring(roundHalfAway(a.radius));
    const std::size_t n = circle.size();
    const long first = pointOfAngle(a.startAngle, n);
    long last = pointOfAngle(a.endAngle, n);
    if (last < first) last += static_cast<long>(n);
    const bool squashY = a.aspect < 1;
    const long fraction =
        roundHalfAway(static_cast<double>(kAspectOne) * (squashY ? a.aspect : 1 / a.aspect));
    const long cx = roundHalfAway(a.centreX);
    const long cy = roundHalfAway(a.centreY);
    std::vector<PixelPoint> points;
    for (long i = first; i <= last; ++i) {
        const Offset q = circle[static_cast<std::size_t>(i) % n];
        const long x = squashY ? q.x : scaled(q.x, fraction);
        const long y = squashY ? scaled(q.y, fraction) : q.y;
        const PixelPoint p{static_cast<int>(cx + x), static_cast<int>(cy - y)};
        if (points.empty() || !(points.back() == p)) points.push_back(p);
    }
    return points;
}

}  // namespace quill
