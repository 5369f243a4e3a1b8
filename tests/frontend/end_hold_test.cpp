// A frontend's run ends with the program, except that a fatal error's report stays on the
// screen until a key, which no longer goes to the program.
#include "frontend/common/end_hold.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "frontend/headless/headless_machine.h"

namespace quill {
namespace {

TEST(EndHold, NoEndWhileTheProgramRuns_KeysGoToIt) {
    HeadlessMachine m([](Console& c) { c.keyboard().readKeys(); });
    frontend::EndHold hold;
    int shown = 0;
    EXPECT_FALSE(hold.end(m.console(), [&] { ++shown; }));
    EXPECT_FALSE(hold.tookKey());
    EXPECT_EQ(shown, 0);
}

TEST(EndHold, AnEndingOtherThanAFatalErrorEndsTheRunAtOnce) {
    HeadlessMachine m([](Console&) {});
    frontend::EndHold hold;
    int shown = 0;
    EXPECT_EQ(hold.end(m.console(), [&] { ++shown; }), ProgramEnd::Kind::Normal);
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(hold.holding());
}

TEST(EndHold, AFatalErrorsReportIsShownOnceAndHeldUntilAKey) {
    HeadlessMachine m([](Console&) { throw std::runtime_error("broken"); });
    frontend::EndHold hold;
    int shown = 0;
    EXPECT_FALSE(hold.end(m.console(), [&] { ++shown; }));
    EXPECT_FALSE(hold.end(m.console(), [&] { ++shown; }));
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(hold.holding());
    EXPECT_TRUE(hold.tookKey());  // the key ends the run instead of reaching the program
    EXPECT_EQ(hold.end(m.console(), [&] { ++shown; }), ProgramEnd::Kind::FatalError);
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace quill
