#include "show/player/clip_picture.h"

namespace quill {

namespace {
constexpr float kRightmostColumn = 319;
constexpr float kScreenWidth = 320;
}  // namespace

PictureSize ClipPicture(PictureSize before, float x, float y, float horizonRow) {
    PictureSize size = before;
    if (size.width * 0.5f + x > kRightmostColumn) {
        size.width = (kScreenWidth - x) * 2;
        if (size.width < 2) size = {2, 1};
    }
    if (size.rows + y > horizonRow) {
        size.rows = horizonRow - y + 1;
        if (size.rows < 1) size = {2, 1};
    }
    return size;
}

}  // namespace quill
