// Play-only mode: the program starts straight in the player with a show, ends in the editor as
// a run from the editor does, and with the loop starts the show again after "THE END".
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/console_test_support.h"
#include "shell/menu_shell.h"

namespace quill {
namespace {

using testing_support::driveC;
using testing_support::ScratchDirectory;

class PlayOnly : public ::testing::Test {
  protected:
    PlayOnly() {
        dir.write("HELLO.SHW", "\" 2\"\r\n\"1\\T\\5,C\\HELLO\"\r\n\"2\\T\\7,C\\AGAIN\"\r\n\x1a");
    }
    void start(const StartOptions& options) {
        m = std::make_unique<HeadlessMachine>([options](Console& c) { runQuillomatic(c, options); },
                                              driveC(dir.path()));
    }
    std::string text(int row) const { return m->row(row).substr(0, 40); }
    bool shows(int row, const std::string& word) const {
        return text(row).find(word) != std::string::npos;
    }

    ScratchDirectory dir;
    std::unique_ptr<HeadlessMachine> m;
};

TEST_F(PlayOnly, PlaysAtOnceAndEndsInTheEditor) {
    start({.playShow = "hello"});
    EXPECT_EQ(m->snapshot().mode, cga::ScreenMode::Colour320);
    EXPECT_FALSE(shows(5, "HELLO"));
    m->wait(1);
    EXPECT_TRUE(shows(5, "HELLO"));
    m->wait(1);
    EXPECT_TRUE(shows(7, "AGAIN"));
    EXPECT_TRUE(shows(11, "THE END"));
    m->pressNamed("Enter");
    EXPECT_EQ(m->row(1).substr(0, 26), "Slide Show Name: hello.SHW");  // the name as given
    EXPECT_EQ(m->row(7).substr(0, 17), " 1 1\\T\\5,C\\HELLO ");
}

TEST_F(PlayOnly, LoopStartsAgainAfterTheEndUntilEsc) {
    start({.playShow = "HELLO.SHW", .loop = true});
    m->wait(2);  // "THE END" since 1.5 s; the pause ends 4.5 s later, at 6 s
    EXPECT_TRUE(shows(11, "THE END"));
    m->wait(4.2);  // a cleared screen, the first event due at 6.5 s
    EXPECT_FALSE(shows(5, "HELLO"));
    EXPECT_FALSE(shows(11, "THE END"));
    m->wait(0.5);
    EXPECT_TRUE(shows(5, "HELLO"));
    m->pressNamed("Esc");
    EXPECT_EQ(m->row(1).substr(0, 26), "Slide Show Name: HELLO.SHW");
    // A run from the editor afterwards ends as usual.
    m->press(KeyPress::function(2));
    m->wait(8);
    EXPECT_TRUE(shows(11, "THE END"));
    m->pressNamed("Enter");
    EXPECT_EQ(m->row(1).substr(0, 26), "Slide Show Name: HELLO.SHW");
}

TEST_F(PlayOnly, MissingShowIsReportedAndLeadsToTheEditor) {
    start({.playShow = "NONE"});
    EXPECT_NE(m->row(25).find("not"), std::string::npos) << m->screenText();
    m->pressNamed("Enter");
    EXPECT_EQ(m->row(1).substr(0, 25), "Slide Show Name: NONE.SHW");
}

}  // namespace
}  // namespace quill
