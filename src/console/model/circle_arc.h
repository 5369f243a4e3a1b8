// The pixels of an elliptic arc, as the circle operation draws it. Pure.
#pragma once

#include <vector>

namespace quill {

inline constexpr double kFullTurn = 6.283185307179586;

struct CircleArc {
    double centreX = 0;
    double centreY = 0;
    double radius = 0;            // >= 0
    double startAngle = 0;        // radians, 0 .. 2 pi; 0 points right, angles turn anticlockwise
    double endAngle = kFullTurn;  // an end below the start runs on through angle 0
    // Aspect a: below 1 the horizontal radius is the radius and the vertical one radius * a;
    // from 1 on the vertical radius is the radius and the horizontal one radius / a. >= 0.
    double aspect = 1;
};

struct PixelPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

// Whether the arc's numbers are ones the circle operation accepts (else it raises 5): angles
// 0 .. 2 pi, radius 0 .. 32767, centre within +-32767, aspect 0 or more.
bool validArc(const CircleArc& arc);

// The arc's pixels in order from the start angle to the end angle, each touching the next at a
// side or a corner and none repeated in a row; points may lie off the screen.
//
// The outline is the midpoint circle of the radius and centre rounded to whole pixels, one
// pixel per step, mirrored into the eight octants. The aspect is held as a fraction of 256
// (rounded): below 1 it scales each point's vertical offset, above 1 its inverse scales the
// horizontal one. The angles select points by their count along the unscaled circle: angle t
// is point round(t / 2 pi * N) of the N points that start at the rightmost one and turn
// anticlockwise.
std::vector<PixelPoint> arcPixels(const CircleArc& arc);

}  // namespace quill
