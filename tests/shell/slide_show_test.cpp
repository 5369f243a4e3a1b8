// The slide show reached from the main menu, and ShowErrorHandler's answers.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/console_test_support.h"
#include "frontend/headless/headless_machine.h"
#include "shell/shell_state.h"

namespace quill {
namespace {

std::string blanks(std::size_t n) {
    return std::string(n, ' ');
}

struct SlideShow : ::testing::Test {
    HeadlessMachine m;
    void SetUp() override {
        m.pressNamed("Enter");  // leaves the title
        m.pressNamed("Down", 2);
        m.pressNamed("Enter");
    }
    void line(std::string_view text) {
        m.type(text);
        m.pressNamed("Enter");
    }
    bool markerOnRow(int row) const { return m.row(row).substr(14, 3) == "_X_"; }
};

TEST_F(SlideShow, RoadOfOneEvent_ListedAfterTheExit) {
    m.press(KeyPress::function(1));
    line("demo");
    m.pressNamed("m");
    line("20");
    line("2");
    line("100,50");
    m.pressNamed("X");
    EXPECT_EQ(m.row(1).substr(0, 21), "Slide Show Name: DEMO");
    EXPECT_EQ(m.row(7).substr(0, 21), " 1 20\\M\\A#2\\ 100, 50 ");
}

TEST_F(SlideShow, ExitConfirmed_RebuildsTheMenuWithTheMarkerOnItsFirstItem) {
    EXPECT_EQ(m.row(1).substr(0, 16), "Slide Show Name:");
    m.press(KeyPress::function(10));
    m.pressNamed("y");
    EXPECT_TRUE(markerOnRow(10));
    EXPECT_EQ(m.row(25).substr(4, 10), "USE ↑ an");
    EXPECT_TRUE(m.snapshot().colourEnabled);
    m.press(KeyPress::function(1));  // off in the menu: ignored there
    EXPECT_TRUE(markerOnRow(10));
}

TEST_F(SlideShow, EnteringAgain_StartsWithAnEmptyShow) {
    m.press(KeyPress::function(1));
    line("demo");
    m.pressNamed("f");
    line("10");
    m.pressNamed("x");
    m.press(KeyPress::function(10));
    m.pressNamed("y");
    m.pressNamed("Down", 2);
    m.pressNamed("Enter");
    EXPECT_EQ(m.row(1), "Slide Show Name:" + blanks(64));
    EXPECT_EQ(m.row(7), blanks(80));
    m.press(KeyPress::function(1));
    line("");  // no name yet: refused
    EXPECT_EQ(m.snapshot().cursor.row, 1);
    line("next");
    EXPECT_EQ(m.row(2).substr(0, 21), "COMMAND FOR EVENT # 1");
}

// A function key remembered while the exit question waits (F10 again, a Run held during a run)
// is dropped when "y" leaves for the menu: nothing of the slide show runs there, and entering
// the slide show again starts afresh. Answered otherwise, the remembered F10 asks once more.
TEST(SlideShowExit, KeysRememberedDuringTheQuestion_DroppedWhenTheMenuTakesOver) {
    struct Case {
        const char* what;
        std::vector<std::string_view> toTheAnswer;  // from the editor with DEMO loaded
        bool inTheMenu;                             // after them
        std::vector<std::string_view> then;         // keys that once ran editor commands
    };
    const Case cases[] = {
        {"F10 twice, y", {"F10", "F10", "y"}, true, {"Down", "F3", "Enter"}},
        {"F10 twice, Y", {"F10", "F10", "Y"}, true, {"n", "F6", "a", "Enter"}},
        // The show waits for a key: the commands run once it has one.
        {"a Run held", {"F2", "F2", "F10", "k", "y"}, true, {"Down", "F3", "Enter"}},
        {"F10 twice during a run", {"F2", "F10", "F10", "k", "y"}, true, {"Down", "F3", "Enter"}},
        {"F10 twice, n", {"F10", "F10", "n"}, false, {}},
    };
    testing_support::ScratchDirectory dir;
    dir.write("DEMO.SHW", "\" 1\"\r\n\"0\\W\\KEY\"\r\n\x1A");
    for (const Case& c : cases) {
        for (const bool enterAgain : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (enterAgain ? ", the slide show again" : ""));
            HeadlessMachine m(testing_support::driveC(dir.path()));
            for (const char* key : {"Enter", "Down", "Down", "Enter", "F3"}) m.pressNamed(key);
            m.type("DEMO");
            m.pressNamed("Enter");
            for (const std::string_view key : c.toTheAnswer) m.pressNamed(key);
            EXPECT_EQ(m.row(10).substr(14, 3) == "_X_", c.inTheMenu);
            if (!c.inTheMenu) {
                EXPECT_EQ(m.row(2).substr(0, 25), "CONFIRM EXIT TO MAIN MENU");  // asked again
                break;
            }
            if (enterAgain) {
                for (const char* key : {"Down", "Down", "Enter"}) m.pressNamed(key);
                EXPECT_EQ(m.row(1), "Slide Show Name:" + blanks(64));
                EXPECT_EQ(m.row(2), blanks(80));
            } else {
                for (const std::string_view key : c.then) m.pressNamed(key);
            }
            EXPECT_FALSE(m.ended()) << m.screenText();
        }
    }
}

struct HandlerCase {
    ErrorCode code;
    std::string_view message;
    friend void PrintTo(const HandlerCase& c, std::ostream* os) { *os << static_cast<int>(c.code); }
};

class ShowErrorMessages : public ::testing::TestWithParam<HandlerCase> {};

// The handler runs on a screen with the labels shown, as the editor's.
TEST_P(ShowErrorMessages, MessageThenKeyThenEditorRedraw) {
    std::optional<ReentryPoint> resumed;
    HeadlessMachine m([&](Console& c) {
        c.screen().setKeyLabel(1, "Edit");
        c.screen().showKeyLabels(true);
        try {
            showErrorHandler(c, PlayerState{}, GetParam().code, places::General);
        } catch (const Jump& jump) {
            resumed = jump.point;
        }
    });
    const std::string shown = std::string(GetParam().message) + "   Hit any key to continue";
    EXPECT_EQ(m.row(25), shown + blanks(80 - shown.size()));
    EXPECT_EQ(m.takeTones(), (std::vector<Tone>{{800, 0.25}}));
    m.pressNamed("q");
    EXPECT_EQ(resumed, ReentryPoint::DrawEditorScreen);
    EXPECT_EQ(m.row(25).substr(0, 5), "1Edit");
}

INSTANTIATE_TEST_SUITE_P(
    Codes, ShowErrorMessages,
    ::testing::Values(HandlerCase{ErrorCode::DiskNotReady, "Disk not ready"},
                      HandlerCase{ErrorCode::DiskFull, "Disk Full"},
                      HandlerCase{ErrorCode::TooManyFiles, "Too many files on disk"},
                      HandlerCase{ErrorCode::DiskWriteProtect, "Disk Write Protect"},
                      HandlerCase{ErrorCode::FileNotFound, "File not Found"},
                      HandlerCase{ErrorCode::BadFileName, "Bad file name"},
                      // Codes without a slide-show message show their standard text.
                      HandlerCase{ErrorCode::InputPastEnd, "Input past end"},
                      HandlerCase{ErrorCode::BadFileMode, "Bad file mode"},
                      HandlerCase{ErrorCode::IllegalFunctionCall, "Illegal function call"},
                      HandlerCase{ErrorCode::OutOfMemory, "Out of memory"},
                      HandlerCase{ErrorCode::DeviceFault, "Device Fault"},
                      HandlerCase{ErrorCode::FileAlreadyOpen, "File already open"},
                      HandlerCase{ErrorCode::PathFileAccessError, "Path/File Access Error"}));

TEST(ShowErrorHandler, PictureDrawingFailure_BeepsAndSkipsTheStep) {
    std::optional<ErrorAnswer> answer;
    HeadlessMachine m([&](Console& c) {
        answer = showErrorHandler(c, PlayerState{}, ErrorCode::IllegalFunctionCall,
                                  places::PlayerPictureDraw);
    });
    EXPECT_EQ(answer, ErrorAnswer::Next);
    EXPECT_EQ(m.takeTones(), (std::vector<Tone>{{800, 0.25}}));
    for (const std::string& row : m.screenLines()) EXPECT_EQ(row, blanks(80));
}

}  // namespace
}  // namespace quill
