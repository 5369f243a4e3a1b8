// The script driver's commands for the console's sound and printer output and the drives.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "console/console_test_support.h"
#include "frontend/headless/script_driver.h"

namespace quill {
namespace {

std::string runScript(HeadlessMachine& m, const std::string& text) {
    std::istringstream script(text);
    std::ostringstream out, err;
    ScriptDriver driver(m, out, err);
    EXPECT_EQ(driver.run(script), kScriptNormalEnd) << err.str();
    return out.str();
}

TEST(ScriptSounds, TonesSinceTheLastCall_HertzAndMilliseconds) {
    HeadlessMachine m([](Console& c) {
        c.speaker().playTune("MB O2 A P8");
        c.keyboard().readKeys(1);
        c.speaker().beep();
        c.keyboard().readKeys(1);
    });
    EXPECT_EQ(runScript(m, "sounds\nsounds\npress x\nsounds\n"),
              "440 437.5\n0 62.5\n0 250\n800 250\n");
}

TEST(ScriptPrinter, WhatThePrinterReceivedSinceTheLastCall) {
    HeadlessMachine m([](Console& c) {
        c.printer().printLine("FIRST");
        c.printer().printLine(std::string(85, 'p'));
        c.keyboard().readKeys(1);
        c.printer().printLine("\x82t\x82");  // code page 437
        c.keyboard().readKeys(1);
    });
    EXPECT_EQ(runScript(m, "printer\nprinter\npress x\nprinter\n"),
              "FIRST\n" + std::string(80, 'p') + "\nppppp\nété\n");
}

// Only files with DOS names are listed (so no file being written), under their DOS names.
TEST(ScriptFiles, DriveFilesWithSizesInNameOrder) {
    testing_support::ScratchDirectory dir;
    dir.write("b.shw", "abc");
    dir.write("A.SCN", "");
    dir.write("notes.text", "x");
    std::filesystem::create_directory(dir / "SUB");
    HeadlessMachine m([](Console& c) { c.keyboard().readKeys(1); },
                      testing_support::driveC(dir.path()));
    EXPECT_EQ(runScript(m, "files\nfiles c:\nfiles D\n"),
              "A.SCN 0\nB.SHW 3\nA.SCN 0\nB.SHW 3\nno disk in drive D:\n");
    std::istringstream script("files CD\n");
    std::ostringstream out, err;
    EXPECT_EQ(ScriptDriver(m, out, err).run(script), kScriptBadLine);
}

TEST(ScriptSounds, ArgumentsAreRefused) {
    HeadlessMachine m([](Console& c) { c.keyboard().readKeys(1); });
    std::istringstream script("sounds now\n");
    std::ostringstream out, err;
    ScriptDriver driver(m, out, err);
    EXPECT_EQ(driver.run(script), kScriptBadLine);
}

}  // namespace
}  // namespace quill
