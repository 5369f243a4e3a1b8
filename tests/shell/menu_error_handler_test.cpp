// MenuErrorHandler's answers, code by code, and the retry of a file activity from its start.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "menu_machine.h"
#include "shell/shell_state.h"

namespace quill {
namespace {

constexpr std::string_view kHitAnyKey = "   Hit any key to continue     ";

// What the handler did after its key: asked for a retry, or resumed the key loop.
enum class Outcome { Retry, KeyLoop, Other };

struct HandlerCase {
    ErrorCode code;
    Place place;
    std::string_view key;
    std::string_view message;
    Outcome outcome;
    friend void PrintTo(const HandlerCase& c, std::ostream* os) {
        *os << static_cast<int>(c.code) << " at " << c.place.name << ", key " << c.key;
    }
};

class MenuErrorMessages : public ::testing::TestWithParam<HandlerCase> {};

// The handler on page 1 of the menu, whose help line stands at column 5.
TEST_P(MenuErrorMessages, MessageAloneOnRow25_KeyThenHelpLineAtColumn1) {
    const HandlerCase& c = GetParam();
    std::optional<Outcome> outcome;
    HeadlessMachine m([&](Console& con) {
        Shell shell{con};
        con.screen().selectScreen({.writtenPage = 1, .shownPage = 1});
        con.screen().printAt(25, 5, "USE the help line");
        try {
            const ErrorAnswer answer = menuErrorHandler(shell, c.code, c.place);
            outcome = answer == ErrorAnswer::Retry ? Outcome::Retry : Outcome::Other;
        } catch (const Jump& jump) {
            outcome = jump.point == ReentryPoint::MenuKeyLoop ? Outcome::KeyLoop : Outcome::Other;
        }
        con.keyboard().readKeys(1);
    });
    EXPECT_EQ(m.row(25), padded(std::string(c.message) + std::string(kHitAnyKey)));
    EXPECT_EQ(m.takeTones(), (std::vector<Tone>{{800, 0.25}}));
    m.pressNamed(c.key);
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(m.row(25).substr(0, 4), "USE ");
    EXPECT_EQ(m.snapshot().shownPage[24][58].character, ' ');  // nothing left at column 59
}

INSTANTIATE_TEST_SUITE_P(
    Codes, MenuErrorMessages,
    ::testing::Values(
        HandlerCase{ErrorCode::FileNotFound, places::LaunchQuil, "a", "Load diskette with QUIL.",
                    Outcome::Retry},
        HandlerCase{ErrorCode::FileNotFound, places::LaunchQuil, "Esc", "Load diskette with QUIL.",
                    Outcome::KeyLoop},
        HandlerCase{ErrorCode::FileNotFound, places::LaunchMagnifex, "Enter",
                    "Load diskette with MAGNIFEX.", Outcome::Retry},
        HandlerCase{ErrorCode::FileNotFound, places::General, "a", "FILE NOT FOUND",
                    Outcome::KeyLoop},
        HandlerCase{ErrorCode::DiskNotReady, places::General, "a", "Disk not Ready",
                    Outcome::Retry},
        HandlerCase{ErrorCode::DiskNotReady, places::LaunchQuil, "Esc", "Disk not Ready",
                    Outcome::KeyLoop},
        // Codes without a message of the handler's own: the standard text, then the key loop.
        HandlerCase{ErrorCode::DiskFull, places::General, "a", "Disk full", Outcome::KeyLoop},
        HandlerCase{ErrorCode::DiskWriteProtect, places::General, "a", "Disk Write Protect",
                    Outcome::KeyLoop},
        HandlerCase{ErrorCode::BadFileName, places::General, "a", "Bad file name",
                    Outcome::KeyLoop},
        HandlerCase{ErrorCode::TooManyFiles, places::General, "a", "Too many files",
                    Outcome::KeyLoop},
        HandlerCase{ErrorCode::InputPastEnd, places::General, "a", "Input past end",
                    Outcome::KeyLoop},
        HandlerCase{ErrorCode::OutOfMemory, places::LaunchQuil, "a", "Out of memory",
                    Outcome::KeyLoop},
        HandlerCase{ErrorCode::OutOfPaper, places::General, "a", "Out of Paper", Outcome::KeyLoop},
        HandlerCase{ErrorCode::DiskMediaError, places::General, "a", "Disk Media Error",
                    Outcome::KeyLoop}));

TEST(MenuErrorHandler, IllegalFunctionCallOutsideTheTitle_FatalAfterABeep) {
    HeadlessMachine m([](Console& con) {
        Shell shell{con};
        menuErrorHandler(shell, ErrorCode::IllegalFunctionCall, places::General);
    });
    EXPECT_TRUE(m.ended());
    EXPECT_EQ(m.endKind(), ProgramEnd::Kind::FatalError);
    EXPECT_EQ(m.takeTones(), (std::vector<Tone>{{800, 0.25}}));
}

TEST(MenuErrorHandler, IllegalFunctionCallAtTheTitle_GraphicsBoardMessageKeyEnd) {
    HeadlessMachine m([](Console& con) {
        Shell shell{con};
        menuErrorHandler(shell, ErrorCode::IllegalFunctionCall, places::TitleFirstImage);
    });
    EXPECT_EQ(m.row(5), padded("GRAPHICS BOARD IS NOT AVAILABLE OR NOT BEING INITIALIZED "));
    EXPECT_EQ(m.row(6), padded("INITIALIZE GRAPHICS BOARD AND RESTART PROGRAM"));
    EXPECT_TRUE(m.takeTones().empty());
    EXPECT_FALSE(m.ended());
    m.pressNamed("a");
    EXPECT_TRUE(m.ended());
    EXPECT_EQ(m.endKind(), ProgramEnd::Kind::Normal);
}

// An activity that reads C:FIRST.TXT and, in the middle of that, B:SECOND.TXT (drive B: has
// no disk until its folder is made), writing what it reads on rows 1 to 3.
[[noreturn]] void readTwoFiles(Shell& shell) {
    const FileActivity::Scope activity(shell.fileActivity, &readTwoFiles);
    Files& files = shell.console.files();
    Screen& screen = shell.console.screen();
    screen.clearScreen();
    files.openFile(FileMode::Input, 1, "FIRST.TXT");
    screen.printText(files.readFileLine(1), LineEnd::Break);
    files.openFile(FileMode::Input, 2, "B:SECOND.TXT");
    screen.printText(files.readFileLine(2), LineEnd::Break);
    screen.printText(files.readFileLine(1), LineEnd::Break);
    files.closeFiles();
    throw Jump{ReentryPoint::MenuKeyLoop};
}

TEST(MenuErrorHandler, RetryAfterDiskNotReady_TheActivityReopensItsFilesFromTheStart) {
    testing_support::ScratchDirectory dir;
    dir.write("FIRST.TXT", MenuMachine::dosText({"first 1", "first 2"}));
    HeadlessSetup setup = testing_support::driveC(dir.path());
    setup.drives.map('B', dir / "b");
    HeadlessMachine m(
        [](Console& con) {
            Shell shell{con};
            putMenuErrorHandlerInForce(shell);
            try {
                readTwoFiles(shell);
            } catch (const Jump& jump) {
                runFrom(shell, jump.point);
            }
        },
        std::move(setup));
    EXPECT_EQ(m.row(1), padded("first 1"));
    EXPECT_EQ(m.row(25).substr(0, 14), "Disk not Ready");
    std::filesystem::create_directory(dir / "b");
    dir.write("b/SECOND.TXT", MenuMachine::dosText({"second"}));
    m.pressNamed("a");
    EXPECT_EQ(m.row(1), padded("first 1"));
    EXPECT_EQ(m.row(2), padded("second"));
    EXPECT_EQ(m.row(3), padded("first 2"));
    EXPECT_FALSE(m.ended());
}

}  // namespace
}  // namespace quill
