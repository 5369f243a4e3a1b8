// The demo drive's show plays to its end on the virtual clock: its pictures load, move and
// animate, the question takes its answer, the wait takes its key, the show links to its second
// show and the run ends with "THE END".
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "console/console_test_support.h"
#include "frontend/headless/script_driver.h"

namespace quill {
namespace {

TEST(DemoDrive, DemoShowPlaysToTheEnd) {
    testing_support::ScratchDirectory dir;
    for (const auto& entry : std::filesystem::directory_iterator(QUIL_EXAMPLES_DIR))
        std::filesystem::copy_file(entry.path(), dir / entry.path().filename().string());
    HeadlessMachine m(testing_support::driveC(dir.path()));
    std::istringstream script(
        "press x\npress Down\npress Down\npress Enter\npress F3\ntype DEMO\npress Enter\n"
        "press F2\nwait 12\nscreen\ntype INK\npress Enter\nscreen\nwait 4\npress Enter\n"
        "wait 10\nwait 5\nscreen\n");
    std::ostringstream out, err;
    EXPECT_EQ(ScriptDriver(m, out, err).run(script), kScriptNormalEnd) << err.str();

    std::istringstream screens(out.str());
    std::string line, asked, answered, ended;
    for (int n = 0; std::getline(screens, line); ++n)
        (n < 25 ? asked : n < 50 ? answered : ended) += line + "\n";
    EXPECT_NE(asked.find("WHAT FILLS AN INKWELL?"), std::string::npos) << asked;
    EXPECT_NE(answered.find("CORRECT"), std::string::npos) << answered;
    EXPECT_EQ(answered.find("INCORRECT"), std::string::npos) << answered;
    EXPECT_NE(ended.find("PART TWO: A LINKED SHOW"), std::string::npos) << ended;
    EXPECT_NE(ended.find("THE END OF THE DEMO"), std::string::npos) << ended;
    // The player's own "THE END" stands from column 17 of its row.
    EXPECT_NE(ended.find(std::string(16, ' ') + "THE END "), std::string::npos) << ended;
    EXPECT_EQ(ended.find("ERROR"), std::string::npos) << ended;
}

}  // namespace
}  // namespace quill
