// The checker against the player: one-event shows, one or more for each letter with boundary
// and malformed fields, each played in play-only mode (questions and waits answered with
// Enter) and checked. Where the player stops the run, the checker reports that stop at that
// event with the same message; where the checker reports a stop, the player makes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "console/console_test_support.h"
#include "frontend/headless/headless_machine.h"
#include "shell/menu_shell.h"
#include "show/files/show_file_bytes.h"
#include "show/player/image_files.h"
#include "tools/checker/show_checker.h"

namespace quill {
namespace {

using player_test::imageFile;
using player_test::pictureData;
using testing_support::ScratchDirectory;
using testing_support::showBytes;

// Where a run stopped and with what message (lower case: the player's own texts for the disk
// and file errors differ from the standard ones in case only); the message is empty when the
// run reached "THE END".
struct Stop {
    std::string show;
    int event = 0;
    std::string message;
    friend bool operator==(const Stop&, const Stop&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Stop& s) {
        return os << (s.message.empty()
                          ? "no stop"
                          : s.show + " event " + std::to_string(s.event) + ": " + s.message);
    }
};

std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

HeadlessSetup drives(const ScratchDirectory& dir) {
    HeadlessSetup setup;
    setup.drives = hostDriveMap(dir.path(), [](std::string_view) { return std::nullopt; });
    return setup;
}

Stop playerStop(const ScratchDirectory& dir) {
    std::mutex mutex;
    Stop stop;
    HeadlessMachine m(
        [&](Console& c) {
            runQuillomatic(c, {.playShow = "ONE.SHW", .loop = false}, [&](const RunStop& s) {
                std::lock_guard lock(mutex);
                stop = {s.show, s.event, lowerCase(s.message)};
            });
        },
        drives(dir));
    // Every question and wait gets Enter, and so does "THE END" or the error's message.
    for (int step = 0; step < 20 && cga::isGraphics(m.snapshot().mode); ++step) {
        const AwaitedInput awaited = m.awaitedInput();
        if (awaited == AwaitedInput::Key || awaited == AwaitedInput::Line)
            m.pressNamed("Enter");
        else
            m.wait(1);
    }
    EXPECT_FALSE(cga::isGraphics(m.snapshot().mode)) << "the run did not end";
    std::lock_guard lock(mutex);
    return stop;
}

std::vector<Stop> checkerStops(const ScratchDirectory& dir) {
    std::vector<Stop> stops;
    HeadlessMachine m(
        [&](Console& c) {
            for (const show_checker::Finding& f : show_checker::checkShow(c, "ONE.SHW").findings)
                if (!f.stop.empty()) stops.push_back({f.show, f.event, lowerCase(f.stop)});
        },
        drives(dir));
    return stops;
}

struct Case {
    std::string event;
    const char* stop;  // the message the player stops with ("" for none)
};

// clang-format off
const std::vector<Case> kCases{
    // The event's form and its letter.
    {"1", "error in run file"},
    {"1\\X\\FOO", "error in run file"},
    {"1\\t\\3,1\\LOWER CASE", "error in run file"},
    {"1\\\\", "error in run file"},
    {"-5\\F", ""},
    {"SOON\\F", ""},
    // Background: the last two characters; palette: the last one; horizon: the last three.
    {"1\\B\\ 0", ""}, {"1\\B\\31", ""}, {"1\\B\\99", ""}, {"1\\B\\-1", "illegal function call"},
    {"1\\B\\-9", "illegal function call"}, {"1\\B\\", ""}, {"1\\B\\X", ""},
    {"1\\C\\0", ""}, {"1\\C\\9", ""}, {"1\\C\\-", ""}, {"1\\C\\", ""},
    {"1\\V\\150", ""}, {"1\\V\\-99", ""}, {"1\\V\\", ""},
    {"1\\F", ""}, {"1\\R", ""},
    // Screen images and pictures.
    {"1\\O\\GOOD.SCN", ""}, {"1\\O\\NONE.SCN", "file not found"},
    {"1\\O\\BAD.SCN", "bad file mode"}, {"1\\O\\SHORT.SCN", "input past end"},
    {"1\\O\\MUCH-TOO-LONG.SCN", "bad file name"}, {"1\\O\\", "bad file name"},
    {"1\\O\\B:GOOD.SCN", "disk not ready"},
    {"1\\O\\GOOD.PIC\\A#1", ""}, {"1\\O\\GOOD.PIC\\A#7", ""}, {"1\\O\\NONE.PIC\\A#2", "file not found"},
    {"1\\O\\BIG.PIC\\A#3", ""}, {"1\\O\\BAD.SCN\\A#1", "bad file mode"},
    // Moves and animations: a picture that does not fit costs a beep, not the run.
    {"1\\M\\A#1\\ 100, 50", ""}, {"1\\M\\A#1\\ 400, 50", ""}, {"1\\M\\A#1\\ -50, -50", ""},
    {"1\\M\\A#1\\ 0, 300", ""}, {"1\\M\\A#9\\ 0, 0", ""}, {"1\\M\\", ""}, {"1\\M\\A#1", ""},
    {"1\\A\\A#1\\ 0, 0\\ 10, 10\\2.5", ""}, {"1\\A\\A#1\\ 0, 0\\ 10, 10\\0", "division by zero"},
    {"1\\A\\A#1\\ 0, 0\\ 10, 10\\", "division by zero"}, {"1\\A\\A#1\\ 0, 0\\ 10, 10\\-3", ""},
    {"1\\A\\A#1\\ 0, 0\\ 10, 10\\0.4", ""}, {"1\\A\\A#1\\ 0, 0\\ 10, 10\\32767", ""},
    {"1\\A\\A#1\\ 0, 0\\ 10, 10\\40000", "overflow"}, {"1\\A\\A#5\\ 0, 0\\ 10, 10\\0", "division by zero"},
    {"1\\A\\A#1", "division by zero"},
    // Numbers beyond the range: an increment, a step's place, the clipping of a place past
    // 8.5E+37 (its width (320 - x) * 2), and which comes first.
    {"1\\A\\A#1\\ 0, 0\\ 100, 0\\1E-38", "overflow"},
    {"1\\A\\A#2\\-1.7E38, 0\\ 1.7E38, 0\\1", "overflow"},
    {"1\\A\\A#9\\ 0, 1E38\\ 0, 1.6E38\\.6", "overflow"},
    {"1\\A\\A#1\\ 0, 0\\ 1E38, 0\\3", "overflow"}, {"1\\A\\A#9\\ 0, 0\\ 1E38, 0\\3", ""},
    {"1\\A\\A#1\\ 1E38, 0\\ 0, 0\\0", "overflow"}, {"1\\A\\A#7\\ 1E38, 0\\ 0, 0\\0", "division by zero"},
    {"1\\M\\A#1\\ 1E38, 0", "overflow"}, {"1\\M\\A#1\\ 0, 1.7E38", ""}, {"1\\M\\A#1\\-1.7E38, 0", ""},
    {"1\\M\\A#4\\ 1E38, 0", ""},
    // Texts, questions and waits: the rows 1 to 25, the columns 1 to 40.
    {"1\\T\\3,C\\HELLO", ""}, {"1\\T\\1,1\\X", ""}, {"1\\T\\25,40\\X", ""},
    {"1\\T\\0,1\\X", "illegal function call"}, {"1\\T\\26,1\\X", "illegal function call"},
    {"1\\T\\3,0\\X", "illegal function call"}, {"1\\T\\3,41\\X", "illegal function call"},
    {"1\\T\\3,-1\\X", "illegal function call"}, {"1\\T\\3,C\\" + std::string(39, 'x'), ""},
    {"1\\T\\3,C\\" + std::string(40, 'x'), "illegal function call"},
    {"1\\T\\HELLO", "illegal function call"}, {"1\\T\\3,C", ""}, {"1\\T\\", "illegal function call"},
    {"1\\Q\\5,C\\NAME\\ANN", ""}, {"1\\Q\\5,1\\NO ANSWER", ""},
    {"1\\Q\\0,1\\Q\\A", "illegal function call"},
    {"1\\Q\\5,C\\" + std::string(40, 'q') + "\\A", "illegal function call"},
    {"1\\W\\PRESS A KEY", ""}, {"1\\W\\", ""}, {"1\\W\\" + std::string(39, 'w'), ""},
    {"1\\W\\" + std::string(40, 'w'), "illegal function call"},
    // Music strings.
    {"1\\P\\T120CDE", ""}, {"1\\P\\", ""}, {"1\\P\\Z", "illegal function call"},
    {"1\\P\\O9C", "illegal function call"}, {"1\\P\\T10C", "illegal function call"},
    {"1\\P\\L0C", "illegal function call"}, {"1\\P\\N99", "illegal function call"},
    // Links: to a show that plays, one that is missing, one that stops.
    {"1\\L\\OTHER.SHW", ""}, {"1\\L\\NONE.SHW", "file not found"}, {"1\\L\\", "bad file name"},
    {"1\\L\\STOPS.SHW", "illegal function call"}, {"1\\L\\CUT.SHW", "input past end"},
    {"1\\L\\EMPTY.SHW", "input past end"},
};
// clang-format on

TEST(CheckerAndPlayer, AgreeOnEveryStopOfAOneEventShow) {
    ScratchDirectory dir;
    dir.write("GOOD.SCN", imageFile(std::string(16384, '\x1B')));
    dir.write("BAD.SCN", std::string(1, '\xFE') + imageFile(std::string(16384, '\0')).substr(1));
    dir.write("SHORT.SCN", imageFile(std::string(16384, '\0')).substr(0, 20));
    dir.write("GOOD.PIC", imageFile(pictureData(20, 10, [](int c, int) { return c % 4; })));
    // 4 + 80 x 100 bytes: more than slot 3's 7002.
    dir.write("BIG.PIC", imageFile(pictureData(320, 100, [](int, int r) { return r % 4; })));
    dir.write("OTHER.SHW", showBytes({" 1", "1\\T\\1,1\\OTHER"}));
    dir.write("STOPS.SHW", showBytes({" 1", "1\\B\\-5"}));
    dir.write("CUT.SHW", showBytes({" 3", "1\\T\\1,1\\CUT"}));
    dir.write("EMPTY.SHW", "");
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.event);
        dir.write("ONE.SHW", showBytes({" 1", c.event}));
        const Stop played = playerStop(dir);
        EXPECT_EQ(played.message, c.stop);
        const std::vector<Stop> checked = checkerStops(dir);
        if (played.message.empty()) {
            EXPECT_EQ(checked, std::vector<Stop>{}) << "the checker reports a stop the player does "
                                                       "not make";
        } else {
            EXPECT_NE(std::find(checked.begin(), checked.end(), played), checked.end())
                << "the player stops at " << played << "; the checker reports "
                << testing::PrintToString(checked);
        }
    }
}

}  // namespace
}  // namespace quill
