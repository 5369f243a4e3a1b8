// The numbers of moves and animations as the player computes them before and between its
// drawings: an animation's path, and where those numbers go beyond the range.
#include "show/files/image_file.h"
#include "show/player/clip_picture.h"
#include "show/player/event_reading.h"

namespace quill {

namespace {

// Any picture: its size changes where the clipping cuts it, not whether the clipping's numbers
// stay in range.
constexpr PictureSize kAnyPicture{Single(2), Single(1)};
constexpr Single kAnyHorizon{199};

bool clippingOverflows(Single x, Single y) {
    const PictureSize clipped = ClipPicture(kAnyPicture, x, y, kAnyHorizon);
    return clipped.width.overflowed() || clipped.rows.overflowed();
}

}  // namespace

bool namesPictureSlot(Single number) {
    for (int n = 1; n <= kPictureSlotCount; ++n)
        if (number == Single(n)) return true;
    return false;
}

std::variant<AnimationPath, ErrorCode> animationPath(const Animation& a) {
    if (a.steps.isZero()) return ErrorCode::DivisionByZero;
    const Single dx = (a.x2 - a.x1) / a.steps;
    const Single dy = (a.y2 - a.y1) / a.steps;
    if (dx.overflowed() || dy.overflowed()) return ErrorCode::Overflow;
    const long steps = roundHalfAway(a.steps);
    if (steps > kMostAnimationSteps) return ErrorCode::Overflow;
    return AnimationPath{.x = a.x1, .y = a.y1, .dx = dx, .dy = dy, .count = steps};
}

std::optional<ErrorCode> numbersError(const Move& m) {
    if (namesPictureSlot(m.slotNumber) && clippingOverflows(m.x, m.y)) return ErrorCode::Overflow;
    return std::nullopt;
}

std::optional<ErrorCode> numbersError(const Animation& a) {
    const bool clipped = namesPictureSlot(a.slotNumber);
    if (clipped && clippingOverflows(a.x1, a.y1)) return ErrorCode::Overflow;
    const std::variant<AnimationPath, ErrorCode> path = animationPath(a);
    if (const ErrorCode* error = std::get_if<ErrorCode>(&path)) return *error;
    const AnimationPath& p = std::get<AnimationPath>(path);
    Single x = p.x;
    Single y = p.y;
    for (long k = 1; k <= p.count; ++k) {
        x += p.dx;
        y += p.dy;
        if (x.overflowed() || y.overflowed() || (clipped && clippingOverflows(x, y)))
            return ErrorCode::Overflow;
    }
    return std::nullopt;
}

}  // namespace quill
