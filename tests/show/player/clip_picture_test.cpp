#include "show/player/clip_picture.h"

#include <gtest/gtest.h>

#include <vector>

namespace quill {
namespace {

PictureSize size(long width, long rows) {
    return {Single(width), Single(rows)};
}

TEST(ClipPicture, RightEdgeThenHorizon) {
    struct Case {
        const char* name;
        PictureSize before;
        const char* x;
        const char* y;
        long horizon;
        PictureSize after;
    };
    const std::vector<Case> cases{
        {"fits", size(122, 61), "100", "50", 199, size(122, 61)},
        {"right edge 319 exactly", size(122, 61), "258", "0", 199, size(122, 61)},
        {"cut at the right edge", size(122, 61), "300", "0", 199, size(40, 61)},
        {"x 319: one pixel wide", size(122, 61), "319", "0", 199, size(2, 61)},
        {"x 320: one pixel of one row", size(122, 61), "320", "0", 199, size(2, 1)},
        {"x 400: one pixel of one row", size(122, 61), "400", "0", 199, size(2, 1)},
        {"fraction kept", size(122, 61), "300.5", "0", 199, size(39, 61)},
        {"bottom edge of the screen", size(122, 61), "0", "150", 199, size(122, 50)},
        {"horizon 100, y 90, 30 rows", size(122, 30), "0", "90", 100, size(122, 11)},
        {"wholly below the horizon", size(122, 30), "0", "101", 100, size(2, 1)},
        {"on the horizon row", size(122, 30), "0", "100", 100, size(122, 1)},
        {"both edges", size(122, 61), "300", "150", 199, size(40, 50)},
        {"negative corner unchanged", size(122, 61), "-10", "-5", 199, size(122, 61)},
    };
    for (const Case& c : cases) {
        const PictureSize got =
            ClipPicture(c.before, numericValue(c.x), numericValue(c.y), Single(c.horizon));
        EXPECT_EQ(got.width, c.after.width) << c.name;
        EXPECT_EQ(got.rows, c.after.rows) << c.name;
    }
}

// A place so far out that the clipping's arithmetic overflows gives overflowed sizes, which
// storing them into the slot reports as an overflow.
TEST(ClipPicture, AnOverflowingPlaceOverflowsTheSize) {
    const Single largest = Single::largest();
    EXPECT_TRUE(ClipPicture(size(122, 61), largest, Single{}, Single(199)).width.overflowed());
    EXPECT_TRUE(ClipPicture(size(122, 61), Single{}, largest, -largest).rows.overflowed());
}

}  // namespace
}  // namespace quill
