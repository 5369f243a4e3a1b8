#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "console_test_support.h"
#include "frontend/headless/script_driver.h"

namespace quill {
namespace {

using testing_support::driveC;
using testing_support::recordErrors;
using testing_support::ScratchDirectory;

class ConsolePrograms : public ::testing::Test {
  protected:
    void writeProgram(const std::string& name, const std::string& text,
                      std::filesystem::perms perms) {
        dir.write(name, text);
        std::filesystem::permissions(dir / name, perms);
    }
    // Opens an output file, starts QUIL, and writes to the file if the program goes on.
    std::unique_ptr<HeadlessMachine> launch() {
        return std::make_unique<HeadlessMachine>(
            [this](Console& c) {
                recordErrors(c, errors);
                c.files().openFile(FileMode::Output, 1, "KEEP.TXT");
                c.programs().runProgram("QUIL");
                c.files().writeItems(1, {"went on"});
                c.files().closeFiles();
                c.keyboard().readKeys(1);
            },
            driveC(dir.path()));
    }

    ScratchDirectory dir;
    std::vector<ErrorCode> errors;
    static constexpr auto kExecutable = std::filesystem::perms::owner_all;
    static constexpr auto kPlain =
        std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
};

TEST_F(ConsolePrograms, MissingProgramRaises53_EverythingIntact) {
    const auto m = launch();
    EXPECT_EQ(errors, std::vector<ErrorCode>{ErrorCode::FileNotFound});
    EXPECT_FALSE(m->ended());
    EXPECT_EQ(dir.read("KEEP.TXT"), "went on\x1A");
}

TEST_F(ConsolePrograms, ProgramFoundCaseInsensitively_FilesClosedAndProgramEnds) {
    writeProgram("quil.exe", "#!/bin/sh\necho started\n", kExecutable);
    const auto m = launch();
    EXPECT_EQ(errors, std::vector<ErrorCode>{});
    EXPECT_TRUE(m->ended());
    EXPECT_EQ(m->endKind(), ProgramEnd::Kind::ProgramStarted);
    EXPECT_EQ(m->startedProgram(), dir / "quil.exe");
    EXPECT_EQ(dir.read("KEEP.TXT"), "\x1A");
}

TEST_F(ConsolePrograms, FileTheHostCannotStartRaises7) {
    writeProgram("QUIL.EXE", "#!/bin/sh\n", kPlain);  // not executable
    auto m = launch();
    writeProgram("QUIL.EXE", "MZ a DOS program", kExecutable);  // executable, unknown form
    m = launch();
    EXPECT_EQ(errors, std::vector<ErrorCode>(2, ErrorCode::OutOfMemory));
}

TEST_F(ConsolePrograms, ScriptDriverPrintsStartedPathAndEndsNormally) {
    writeProgram("MAGNIFEX.EXE", "#!/bin/sh\n", kExecutable);
    HeadlessMachine m([](Console& c) { c.programs().runProgram("MAGNIFEX"); }, driveC(dir.path()));
    std::istringstream script("");
    std::ostringstream out, err;
    ScriptDriver driver(m, out, err);
    EXPECT_EQ(driver.run(script), kScriptNormalEnd);
    EXPECT_EQ(out.str(), "started " + (dir / "MAGNIFEX.EXE").string() + "\n");
}

}  // namespace
}  // namespace quill
