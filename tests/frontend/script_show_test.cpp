// The script driver plays a show of drive C on the virtual clock: `wait` moves the show clock,
// `png` writes the 320 x 200 picture in the current background and palette.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "console/console_test_support.h"
#include "frontend/headless/script_driver.h"
#include "frontend/render/graphics_colours.h"
#include "frontend/render/png_io.h"
#include "show/player/image_files.h"

namespace quill {
namespace {

TEST(ScriptShow, WaitMovesTheShowClock_PngInTheShowsColours) {
    testing_support::ScratchDirectory dir;
    dir.write("DOT.PIC", player_test::solidPicture(4, 2, 3));
    dir.write("DEMO.SHW",
              "\" 5\"\r\n\"0\\B\\ 1\"\r\n\"0\\C\\1\"\r\n\"0\\O\\DOT.PIC\\A#1\"\r\n"
              "\"0\\M\\A#1\\10,20\"\r\n\"5\\T\\3,1\\LATER\"\r\n\x1A");
    HeadlessMachine m(testing_support::driveC(dir.path()));
    const std::string picture = (dir / "shown.png").string();
    std::istringstream script(
        "press x\npress Down\npress Down\npress Enter\npress F3\ntype DEMO\n"
        "press Enter\npress F2\npng " +
        picture + "\nwait 4.4\nscreen\nwait 0.2\nscreen\n");
    std::ostringstream out, err;
    EXPECT_EQ(ScriptDriver(m, out, err).run(script), kScriptNormalEnd) << err.str();

    const render::Frame shown = render::readPng(picture);
    ASSERT_EQ(shown.width, 320);
    ASSERT_EQ(shown.height, 200);
    const DisplaySnapshot s = m.snapshot();
    const auto colours = render::colours320(1, 1, s.brightPalette);
    EXPECT_EQ(shown.at(10, 20), colours[3]);
    EXPECT_EQ(shown.at(13, 21), colours[3]);
    EXPECT_EQ(shown.at(14, 21), colours[0]);
    EXPECT_EQ(colours[0], cga::kAdapterColours[1]);

    // Two screens of 25 lines: at 4.4 s the text due at 5 is not shown yet, at 4.6 s it is.
    std::istringstream screens(out.str());
    std::string line, first, second;
    for (int n = 0; std::getline(screens, line); ++n) (n < 25 ? first : second) += line + "\n";
    EXPECT_EQ(first.find("LATER"), std::string::npos);
    EXPECT_NE(second.find("LATER"), std::string::npos);
}

// The clock moves in whole ticks: waits of decimal seconds add up exactly, so the show clock
// reaches a half second (where its reading rounds up) at the moment the waits name, however
// they are split and whenever the show was started.
TEST(ScriptShow, WaitsAddUpExactly_TheReadingRoundsUpAtTheHalfSecond) {
    struct Case {
        const char* waits;   // the script's lines after the show has been started
        const char* before;  // a wait before F2 starts the show (none: F2 at once)
        bool threeShown;     // the text due at 3 s
    };
    const Case cases[] = {
        {"wait 2.5\n", "", true},
        {"wait 2.49\n", "", false},
        {"wait 0.5\nwait 2\n", "", true},
        {"wait 0.1\nwait 0.1\nwait 0.1\nwait 0.1\nwait 0.1\nwait 2\n", "", true},
        {"wait 2.5\n", "wait 1.52\n", true},
        {"wait 2.5\n", "wait 2.06\n", true},
    };
    testing_support::ScratchDirectory dir;
    dir.write("CLK.SHW",
              "\" 3\"\r\n\"1\\T\\1,1\\ONE\"\r\n\"3\\T\\2,1\\THREE\"\r\n"
              "\"9\\W\\\"\r\n\x1A");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + c.waits);
        HeadlessMachine m(testing_support::driveC(dir.path()));
        std::istringstream script(
            std::string("press x\npress Down\npress Down\npress Enter\npress F3\ntype CLK\n"
                        "press Enter\n") +
            c.before + "press F2\n" + c.waits);
        std::ostringstream out, err;
        EXPECT_EQ(ScriptDriver(m, out, err).run(script), kScriptNormalEnd) << err.str();
        EXPECT_EQ(m.row(2).starts_with("THREE"), c.threeShown) << m.row(2);
        EXPECT_TRUE(m.row(1).starts_with("ONE"));
    }
}

// `type` types the rest of the line as it stands, trailing blanks too.
TEST(ScriptType, TheRestOfTheLineWithItsBlanks) {
    std::string typed;
    HeadlessMachine m([&](Console& c) { typed = c.keyboard().inputLine({.questionMark = false}); });
    std::istringstream script("type  INK  \npress Enter\n");
    std::ostringstream out, err;
    EXPECT_EQ(ScriptDriver(m, out, err).run(script), kScriptNormalEnd) << err.str();
    EXPECT_EQ(typed, " INK  ");
}

}  // namespace
}  // namespace quill
