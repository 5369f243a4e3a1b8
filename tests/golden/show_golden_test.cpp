// Golden pictures of a show played on the 320 x 200 screen: a screen image, background and
// palette, pictures moved, cut at the right edge and at the horizon, an animation, texts, a
// question's verdict. Compared by decoded pixels (see README.md).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "golden/golden_support.h"
#include "show/player/picture_show.h"

namespace quill {
namespace {

// A picture of diagonal colour bands 1..3, `pixels` wide.
std::string bandsPicture(int pixels, int rows) {
    return player_test::imageFile(player_test::pictureData(
        pixels, rows, [](int c, int r) { return (c / 5 + r / 5) % 3 + 1; }));
}

TEST(GoldenShow, PicturesTextAndVerdictOnTheFourColourScreen) {
    std::string stripes;  // the even lines of the screen's top 40 rows, in colour 1 and 2
    for (int i = 0; i < 20 * 80; ++i) stripes.push_back(i / 80 % 2 == 0 ? '\x55' : '\xAA');
    player_test::PictureShow s({{"TOP.SCN", player_test::imageFile(stripes)},
                                {"BANDS.PIC", bandsPicture(40, 30)},
                                {"DOT.PIC", bandsPicture(6, 6)}});
    s.e->load({"0\\O\\TOP.SCN", "0\\B\\ 1", "0\\C\\1", "0\\O\\BANDS.PIC\\A#1", "0\\M\\A#1\\ 30, 50",
               "0\\O\\BANDS.PIC\\A#2", "0\\V\\150", "0\\M\\A#2\\ 290, 130", "0\\O\\DOT.PIC\\A#3",
               "0\\A\\A#3\\100,60\\220,110\\6", "0\\T\\12,C\\SLIDE SHOW", "0\\W\\PRESS A KEY",
               "0\\F", "0\\B\\ 2", "0\\C\\0", "0\\M\\A#1\\-5,-5", "0\\Q\\6,C\\COLOUR?\\RED"});
    s.e->press("F2");
    golden::expectGolden(s.e->machine(), "show_pictures_palette1");
    s.e->press("x");
    s.e->answer({"BLUE"});
    golden::expectGolden(s.e->machine(), "show_verdict_palette0");
}

}  // namespace
}  // namespace quill
