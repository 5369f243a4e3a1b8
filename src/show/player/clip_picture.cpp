#include "show/player/clip_picture.h"

namespace quill {

namespace {
constexpr Single kRightmostColumn{319};
constexpr Single kScreenWidth{320};
constexpr Single kOne{1};
constexpr Single kTwo{2};
}  // namespace

PictureSize ClipPicture(PictureSize before, Single x, Single y, Single horizonRow) {
    PictureSize size = before;
    const Single right = size.width * kHalf + x;
    if (right.overflowed()) return {right, size.rows};
    if (right > kRightmostColumn) {
        size.width = (kScreenWidth - x) * kTwo;
        if (size.width.overflowed()) return size;
        if (size.width < kTwo) size = {kTwo, kOne};
    }
    const Single bottom = size.rows + y;
    if (bottom.overflowed()) return {size.width, bottom};
    if (bottom > horizonRow) {
        size.rows = horizonRow - y + kOne;
        if (size.rows.overflowed()) return size;
        if (size.rows < kOne) size = {kTwo, kOne};
    }
    return size;
}

}  // namespace quill
