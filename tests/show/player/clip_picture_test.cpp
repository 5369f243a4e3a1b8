#include "show/player/clip_picture.h"

#include <gtest/gtest.h>

#include <vector>

namespace quill {
namespace {

TEST(ClipPicture, RightEdgeThenHorizon) {
    struct Case {
        const char* name;
        PictureSize before;
        float x, y, horizon;
        PictureSize after;
    };
    const std::vector<Case> cases{
        {"fits", {122, 61}, 100, 50, 199, {122, 61}},
        {"right edge 319 exactly", {122, 61}, 258, 0, 199, {122, 61}},
        {"cut at the right edge", {122, 61}, 300, 0, 199, {40, 61}},
        {"x 319: one pixel wide", {122, 61}, 319, 0, 199, {2, 61}},
        {"x 320: one pixel of one row", {122, 61}, 320, 0, 199, {2, 1}},
        {"x 400: one pixel of one row", {122, 61}, 400, 0, 199, {2, 1}},
        {"fraction kept", {122, 61}, 300.5f, 0, 199, {39, 61}},
        {"bottom edge of the screen", {122, 61}, 0, 150, 199, {122, 50}},
        {"horizon 100, y 90, 30 rows", {122, 30}, 0, 90, 100, {122, 11}},
        {"wholly below the horizon", {122, 30}, 0, 101, 100, {2, 1}},
        {"on the horizon row", {122, 30}, 0, 100, 100, {122, 1}},
        {"both edges", {122, 61}, 300, 150, 199, {40, 50}},
        {"negative corner unchanged", {122, 61}, -10, -5, 199, {122, 61}},
    };
    for (const Case& c : cases) {
        const PictureSize got = ClipPicture(c.before, c.x, c.y, c.horizon);
        EXPECT_FLOAT_EQ(got.width, c.after.width) << c.name;
        EXPECT_FLOAT_EQ(got.rows, c.after.rows) << c.name;
    }
}

}  // namespace
}  // namespace quill
