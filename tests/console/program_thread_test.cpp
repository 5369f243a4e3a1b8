// The program thread ends the program as an internal error, instead of terminating the
// process, when something escapes the program that no trampoline or step runner takes.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/console_failure.h"
#include "frontend/headless/headless_machine.h"

namespace quill {
namespace {

// A jump as the program throws one to a re-entry point.
struct ProgramJump {};

struct Escape {
    const char* name;
    std::function<void()> thrower;
};

TEST(ProgramThread, EscapingThrowEndsAsFatalError_ProcessLivesOn) {
    const std::vector<Escape> escapes = {
        {"console failure outside a step", [] { fail(ErrorCode::DiskFull); }},
        {"jump with no trampoline", [] { throw ProgramJump{}; }},
        {"standard exception", [] { throw std::runtime_error("broken"); }},
    };
    for (const auto& escape : escapes) {
        HeadlessMachine m([&](Console& c) {
            c.screen().printText("running");
            escape.thrower();
        });
        EXPECT_TRUE(m.ended()) << escape.name;
        EXPECT_EQ(m.endKind(), ProgramEnd::Kind::FatalError) << escape.name;
        EXPECT_EQ(m.row(1).substr(0, 7), "running") << escape.name;
    }
}

}  // namespace
}  // namespace quill
