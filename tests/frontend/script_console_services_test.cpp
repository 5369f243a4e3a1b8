// The script driver's commands for the console's sound and printer output.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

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

TEST(ScriptSounds, ArgumentsAreRefused) {
    HeadlessMachine m([](Console& c) { c.keyboard().readKeys(1); });
    std::istringstream script("sounds now\n");
    std::ostringstream out, err;
    ScriptDriver driver(m, out, err);
    EXPECT_EQ(driver.run(script), kScriptBadLine);
}

}  // namespace
}  // namespace quill
