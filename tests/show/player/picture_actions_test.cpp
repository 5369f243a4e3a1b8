// The picture actions on the headless editor with image files on drive C: loading screen
// images and pictures, moves and animations by exclusive-or, clipping at the right edge and
// the horizon, and the failures that cost a beep or end the run.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "show/editor/editor_machine.h"
#include "show/player/picture_show.h"

namespace quill {
namespace {

using player_test::PictureShow;
using player_test::pixelAt;
using player_test::solidPicture;
using Pixels = std::vector<std::pair<int, int>>;

// The pixels of a rectangle in reading order.
Pixels rect(int x0, int y0, int width, int rows) {
    Pixels p;
    for (int y = y0; y < y0 + rows; ++y)
        for (int x = x0; x < x0 + width; ++x) p.emplace_back(x, y);
    return p;
}

// Sorted in reading order, as litPixels gives them.
Pixels readingOrder(Pixels p) {
    std::sort(p.begin(), p.end(), [](auto a, auto b) {
        return std::pair(a.second, a.first) < std::pair(b.second, b.first);
    });
    return p;
}

TEST(MoveObject, DrawsByExclusiveOr_SecondMoveRemoves_SlotSizeRestored) {
    PictureShow s({{"BOX.PIC", solidPicture(4, 3, 3)}});
    s.run({"0\\O\\BOX.PIC\\A#2", "0\\M\\A#2\\ 10, 20"});
    EXPECT_EQ(s.lit(), rect(10, 20, 4, 3));
    EXPECT_EQ(pixelAt(s.e->machine().snapshot(), 10, 20), 3);
    s.finish();
    // The same place twice removes it; halves round away from zero, so (10.5, 19.5) is (11, 20).
    s.run({"0\\M\\A#2\\ 10, 20", "0\\M\\A#2\\ 10, 20", "0\\M\\A#2\\10,20", "0\\M\\A#2\\10.5,19.5"});
    Pixels expected = rect(10, 20, 1, 3);
    for (auto p : rect(14, 20, 1, 3)) expected.push_back(p);
    EXPECT_EQ(s.lit(), readingOrder(expected));
    EXPECT_EQ(s.e->editor().pictureSlots()[2].width(), 8);
    EXPECT_EQ(s.e->editor().pictureSlots()[2].rows(), 3);
}

// The slots are the ones the title fills with its logo pictures: a move of a slot no show has
// loaded draws what the title left there.
TEST(MoveObject, SlotNeverLoaded_DrawsTheTitlesPicture) {
    PictureShow s({});
    const std::string logo = player_test::pictureData(3, 2, [](int c, int) { return c + 1; });
    PictureSlot& slot = s.e->editor().pictureSlots()[3];
    std::copy(logo.begin(), logo.end(), slot.bytes().begin());
    s.run({"0\\M\\A#3\\ 200, 100"});
    EXPECT_EQ(s.lit(), rect(200, 100, 3, 2));
    EXPECT_EQ(pixelAt(s.e->machine().snapshot(), 202, 101), 3);
}

// Only the slot's two words change: a picture cut at the right edge is its data re-divided
// into shorter rows. Row 0 of the 8-pixel picture is colour 1, row 1 colour 2; cut to 4
// pixels (one byte a row) its second row is the second byte of row 0.
TEST(MoveObject, RightEdge_ReDividedRowsOnePixelAt319_OnlyABeepAt320) {
    const std::string striped = player_test::imageFile(
        player_test::pictureData(8, 2, [](int, int row) { return row + 1; }));
    struct Case {
        const char* x;
        Pixels lit;
        int beeps;
    };
    const std::vector<Case> cases{
        {"312", rect(312, 10, 8, 2), 0},
        {"316", rect(316, 10, 4, 2), 0},
        {"319", rect(319, 10, 1, 2), 0},
        {"320", {}, 1},
        {"400", {}, 1},
    };
    for (const Case& c : cases) {
        PictureShow s({{"STRIPE.PIC", striped}});
        s.run({"0\\O\\STRIPE.PIC\\A#1", std::string("0\\M\\A#1\\") + c.x + ",10"});
        EXPECT_EQ(s.lit(), c.lit) << c.x;
        EXPECT_EQ(s.beeps(), c.beeps) << c.x;
        EXPECT_TRUE(s.atTheWait()) << c.x;  // the show went on
    }
    PictureShow s({{"STRIPE.PIC", striped}});
    s.run({"0\\O\\STRIPE.PIC\\A#1", "0\\M\\A#1\\316,10"});
    EXPECT_EQ(pixelAt(s.e->machine().snapshot(), 316, 11), 1);  // row 0's second byte
}

TEST(MoveObject, Horizon_CutsRowsBelowIt_WhollyBelowIsOnePixel) {
    PictureShow s({{"TALL.PIC", solidPicture(4, 30, 2)}});
    s.run({"0\\O\\TALL.PIC\\A#3", "0\\V\\100", "0\\M\\A#3\\ 5, 90"});
    EXPECT_EQ(s.lit(), rect(5, 90, 4, 11));
    s.finish();
    s.run({"0\\M\\A#3\\ 5, 90", "0\\V\\100", "0\\M\\A#3\\ 50, 120"});
    Pixels expected = rect(5, 90, 4, 30);  // the horizon is back at 199 for a new run
    expected.emplace_back(50, 120);
    EXPECT_EQ(s.lit(), readingOrder(expected));
}

TEST(MoveObject, NegativeCorner_DrawnFromColumnAndRowZero) {
    PictureShow s({{"BOX.PIC", solidPicture(4, 3, 1)}});
    s.run({"0\\O\\BOX.PIC\\A#1", "0\\M\\A#1\\-3,-2"});
    EXPECT_EQ(s.lit(), rect(0, 0, 4, 3));
}

// The increments use the exact step count and the number of steps the rounded one: 2.5 steps
// from 0 to 10 are three steps of 4. Nothing was at the start, so the first drawing leaves the
// picture there.
TEST(AnimateObject, FractionalSteps_EndAtTwelve_PictureLeftAtTheStart) {
    PictureShow s({{"DOT.PIC", solidPicture(1, 1, 3)}});
    s.run({"0\\O\\DOT.PIC\\A#1", "0\\A\\A#1\\0,50\\10,50\\2.5"});
    EXPECT_EQ(s.lit(), (Pixels{{0, 50}, {12, 50}}));
}

TEST(AnimateObject, MoveThenAnimate_CarriesThePictureAlong) {
    PictureShow s({{"DOT.PIC", solidPicture(2, 2, 3)}});
    s.run({"0\\O\\DOT.PIC\\A#1", "0\\M\\A#1\\0,0", "0\\A\\A#1\\0,0\\30,60\\3"});
    EXPECT_EQ(s.lit(), rect(30, 60, 2, 2));
}

TEST(AnimateObject, NegativeOrTooFewSteps_NoDrawing) {
    for (const char* steps : {"-3", "0.4"}) {
        PictureShow s({{"DOT.PIC", solidPicture(1, 1, 3)}});
        s.run({"0\\O\\DOT.PIC\\A#1", std::string("0\\A\\A#1\\0,50\\10,50\\") + steps});
        EXPECT_TRUE(s.lit().empty()) << steps;
        EXPECT_TRUE(s.atTheWait()) << steps;
    }
}

// The slot keeps the clipped size of the last place, and a later move draws it so.
TEST(AnimateObject, KeepsTheLastClippedSize_ALaterMoveUsesIt) {
    PictureShow s({{"WIDE.PIC", solidPicture(8, 1, 2)}});
    s.run({"0\\O\\WIDE.PIC\\A#2", "0\\A\\A#2\\300,0\\316,0\\1", "0\\M\\A#2\\0,100"});
    EXPECT_EQ(s.e->editor().pictureSlots()[2].width(), 8);  // 4 pixels, cut at x = 316
    const DisplaySnapshot snap = s.e->machine().snapshot();
    EXPECT_EQ(pixelAt(snap, 3, 100), 2);
    EXPECT_EQ(pixelAt(snap, 4, 100), 0);
}

// Off the screen in every step: each refused drawing costs a beep and only itself.
TEST(AnimateObject, RefusedDrawings_ABeepEach_TheShowGoesOn) {
    PictureShow s({{"DOT.PIC", solidPicture(1, 1, 3)}});
    s.run({"0\\O\\DOT.PIC\\A#1", "0\\A\\A#1\\320,0\\330,0\\2", "0\\T\\1,1\\ON"});
    EXPECT_EQ(s.beeps(), 4);
    EXPECT_EQ(s.e->row(1).substr(0, 2), "ON");
}

TEST(OverlayImage, ScreenImageFillsTheBuffer_PictureOnlyIntoSlotsOneToThree) {
    std::string screen(16384, '\0');
    for (std::size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<char>(i * 7 % 251);
    PictureShow s(
        {{"BANDS.SCN", player_test::imageFile(screen)}, {"BOX.PIC", solidPicture(4, 3, 3)}});
    s.run({"0\\O\\BANDS.SCN", "0\\O\\BOX.PIC\\A#4", "0\\O\\BOX.PIC\\A#0"});
    const DisplaySnapshot snap = s.e->machine().snapshot();
    for (std::size_t i = 0; i < screen.size(); ++i)
        ASSERT_EQ(snap.videoMemory[i], static_cast<std::uint8_t>(screen[i])) << i;
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(s.e->editor().pictureSlots()[n].width(), 0) << n;
}

// A missing file ends the run with the slide show's message on row 25 of the graphics
// screen; a key brings the editor back with the show.
TEST(OverlayImage, MissingFile_FileNotFoundOnRow25_ThenTheEditor) {
    for (const char* event : {"0\\O\\NONE.SCN", "0\\O\\NONE.PIC\\A#1"}) {
        PictureShow s({});
        s.run({event, "0\\T\\1,1\\NOT REACHED"});
        EXPECT_EQ(s.e->row(25), "File not Found   Hit any key to continue") << event;
        EXPECT_EQ(s.e->row(1).substr(0, 11), std::string(11, ' ')) << event;
        s.e->press("x");
        EXPECT_EQ(s.e->machine().snapshot().mode, cga::ScreenMode::Text80) << event;
        EXPECT_EQ(s.e->row(7).substr(0, 5 + std::string(event).size()),
                  std::string(" 1 ") + event + "  ")
            << event;
    }
}

}  // namespace
}  // namespace quill
