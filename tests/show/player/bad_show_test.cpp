// A bad show never ends the program: every error of a run ends the run with its standard text
// on row 25 of the graphics screen, a key brings the editor back with the show intact.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "show/player/picture_show.h"

namespace quill {
namespace {

struct BadEvent {
    const char* what;
    std::string event;
    std::string message;
};

void PrintTo(const BadEvent& c, std::ostream* os) {
    *os << c.what;
}

// A picture 16383 pixels wide: cut at x = -16063.75 its width is 32767.5 bits, which rounds to
// more than a 16-bit field holds.
const std::string kWidePicture =
    player_test::imageFile(player_test::pictureData(16383, 1, [](int, int) { return 1; }));

class BadShow : public ::testing::TestWithParam<BadEvent> {};

TEST_P(BadShow, EndsTheRunWithItsText_TheEditorComesBackWithTheShow) {
    player_test::PictureShow s(
        {{"WIDE.PIC", kWidePicture},
         {"NOMARK.PIC", "\x01" + player_test::imageFile("\4\0\1\0\xC0").substr(1)},
         {"CUT.SCN", player_test::imageFile(std::string(100, 'x')).substr(0, 50)}});
    const std::vector<std::string> events{"0\\O\\WIDE.PIC\\A#1", GetParam().event,
                                          "0\\T\\1,1\\NOT REACHED"};
    s.e->load(events, "BAD.SHW");
    s.e->press("F2");
    EXPECT_EQ(s.e->machine().snapshot().mode, cga::ScreenMode::Colour320);
    // A text too long for the rest of row 25 starts a new row, which scrolls the screen.
    const std::string rows = s.e->row(24) + s.e->row(25);
    EXPECT_NE(rows.find(GetParam().message), std::string::npos) << rows;
    EXPECT_NE(rows.find("   Hit any key to continue"), std::string::npos) << rows;
    EXPECT_EQ(s.e->machine().screenText().find("NOT REACHED"), std::string::npos);
    s.e->press("x");
    EXPECT_FALSE(s.e->machine().ended());
    EXPECT_EQ(s.e->machine().snapshot().mode, cga::ScreenMode::Text80);
    EXPECT_EQ(s.e->row(1).substr(0, 24), "Slide Show Name: BAD.SHW");
    for (std::size_t k = 0; k < events.size(); ++k)
        EXPECT_EQ(s.e->slot(static_cast<int>(k + 1)), events[k]);
}

INSTANTIATE_TEST_SUITE_P(
    Events, BadShow,
    ::testing::Values(
        BadEvent{"ZeroSteps", "0\\A\\A#1\\0,0\\10,10\\0", "Division by zero"},
        BadEvent{"ZeroStepsEmptySlot", "0\\A\\A#3\\0,0\\10,10\\ 0", "Division by zero"},
        BadEvent{"CentredTextOf40", "0\\T\\5,C\\" + std::string(40, 'L'), "Illegal function call"},
        BadEvent{"CentredQuestionOf41", "0\\Q\\5,C\\" + std::string(41, 'Q') + "\\A",
                 "Illegal function call"},
        BadEvent{"TextBelowRow25", "0\\T\\26,1\\LOW", "Illegal function call"},
        BadEvent{"MusicRefused", "0\\P\\L4CXZ", "Illegal function call"},
        BadEvent{"NegativeBackground", "0\\B\\-9", "Illegal function call"},
        BadEvent{"PictureWithoutTheMarker", "0\\O\\NOMARK.PIC\\A#2", "Bad file mode"},
        BadEvent{"ScreenImageCutShort", "0\\O\\CUT.SCN", "Input past end"},
        BadEvent{"ClippedWidthOverflows", "0\\M\\A#1\\-16063.75,10", "Overflow"},
        BadEvent{"StepsAbove32767", "0\\A\\A#1\\0,0\\10,10\\32767.5", "Overflow"},
        // Places beyond the platform's range: the increments, a step's place (without a slot
        // the steps are still computed), the clipping at the right edge.
        BadEvent{"IncrementsOverflow", "0\\A\\A#4\\-1E+38,0\\1E+38,0\\1", "Overflow"},
        BadEvent{"PlaceOverflows", "0\\A\\A#4\\1E+38,0\\1.7E+38,0\\.6", "Overflow"},
        BadEvent{"ClippingOverflows", "0\\M\\A#1\\1E+38,0", "Overflow"}),
    [](const auto& tested) { return std::string(tested.param.what); });

}  // namespace
}  // namespace quill
