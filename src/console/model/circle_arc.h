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

// The arc's pixels from the start angle to the end angle, each point rounded to the nearest
// pixel (halves away from zero), consecutive points touching; points may lie off the screen.
std::vector<PixelPoint> arcPixels(const CircleArc& arc);

}  // namespace quill
