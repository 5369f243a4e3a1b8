#include "frontend/common/key_mapping.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace quill::frontend {
namespace {

// A readable form of an action, so that a wrong mapping shows what it gave.
std::string describe(const KeyAction& action) {
    if (const auto* press = std::get_if<KeyPress>(&action)) {
        switch (press->kind) {
            case KeyPress::Kind::Character:
                return "char " + std::to_string(press->code);
            case KeyPress::Kind::Extended:
                return "ext " + std::to_string(press->code);
            case KeyPress::Kind::Function:
                return "F" + std::to_string(press->code);
        }
    }
    if (const auto* command = std::get_if<FrontendCommand>(&action)) {
        return *command == FrontendCommand::Screenshot ? "screenshot" : "fullscreen";
    }
    return "nothing";
}

struct KeyCase {
    std::string name;
    HostKey key;
    KeyModifiers modifiers;
    std::string expected;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class KeyMappingTest : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyMappingTest, GivesWhatThePcKeyboardGives) {
    EXPECT_EQ(describe(keyAction(GetParam().key, GetParam().modifiers)), GetParam().expected);
}

constexpr KeyModifiers kCtrl{.ctrl = true, .alt = false};
constexpr KeyModifiers kAlt{.ctrl = false, .alt = true};

INSTANTIATE_TEST_SUITE_P(
    KeyMapping, KeyMappingTest,
    testing::Values(
        KeyCase{"Enter", HostKey::Enter, {}, "char 13"},
        KeyCase{"Esc", HostKey::Escape, {}, "char 27"},
        KeyCase{"Backspace", HostKey::Backspace, {}, "char 8"},
        KeyCase{"Tab", HostKey::Tab, {}, "char 9"}, KeyCase{"Home", HostKey::Home, {}, "ext 71"},
        KeyCase{"Up", HostKey::Up, {}, "ext 72"}, KeyCase{"PgUp", HostKey::PageUp, {}, "ext 73"},
        KeyCase{"Left", HostKey::Left, {}, "ext 75"},
        KeyCase{"Right", HostKey::Right, {}, "ext 77"}, KeyCase{"End", HostKey::End, {}, "ext 79"},
        KeyCase{"Down", HostKey::Down, {}, "ext 80"},
        KeyCase{"PgDn", HostKey::PageDown, {}, "ext 81"},
        KeyCase{"Ins", HostKey::Insert, {}, "ext 82"},
        KeyCase{"Del", HostKey::Delete, {}, "ext 83"},
        KeyCase{"CtrlLeft", HostKey::Left, kCtrl, "ext 115"},
        KeyCase{"CtrlRight", HostKey::Right, kCtrl, "ext 116"},
        KeyCase{"CtrlEnd", HostKey::End, kCtrl, "ext 117"},
        KeyCase{"CtrlHome", HostKey::Home, kCtrl, "ext 119"},
        KeyCase{"CtrlPgUp", HostKey::PageUp, kCtrl, "ext 132"},
        KeyCase{"CtrlPgDn", HostKey::PageDown, kCtrl, "ext 118"},
        KeyCase{"CtrlUpIsUp", HostKey::Up, kCtrl, "ext 72"},
        KeyCase{"CtrlEnterIsEnter", HostKey::Enter, kCtrl, "char 13"},
        KeyCase{"F1", HostKey::F1, {}, "F1"}, KeyCase{"F5", HostKey::F5, {}, "F5"},
        KeyCase{"F10", HostKey::F10, {}, "F10"}, KeyCase{"AltF5IsF5", HostKey::F5, kAlt, "F5"},
        KeyCase{"CtrlF4IsF4", HostKey::F4, kCtrl, "F4"},
        KeyCase{"CtrlF5Screenshot", HostKey::F5, kCtrl, "screenshot"},
        KeyCase{"AltEnterFullscreen", HostKey::Enter, kAlt, "fullscreen"}),
    [](const auto& testCase) { return testCase.param.name; });

// Alt+Enter and Ctrl+F5 are the window's; every other key, with any modifiers, reaches the
// program.
TEST(KeyMapping, EveryOtherKeyReachesTheProgram_AllModifiers) {
    for (int k = static_cast<int>(HostKey::Enter); k <= static_cast<int>(HostKey::F10); ++k) {
        const auto key = static_cast<HostKey>(k);
        for (const KeyModifiers modifiers : {KeyModifiers{false, false}, KeyModifiers{true, false},
                                             KeyModifiers{false, true}, KeyModifiers{true, true}}) {
            const KeyAction action = keyAction(key, modifiers);
            const bool kept =
                (key == HostKey::Enter && modifiers.alt) || (key == HostKey::F5 && modifiers.ctrl);
            EXPECT_EQ(std::holds_alternative<FrontendCommand>(action), kept)
                << "key " << k << " ctrl " << modifiers.ctrl << " alt " << modifiers.alt;
            EXPECT_FALSE(std::holds_alternative<std::monostate>(action)) << "key " << k;
        }
    }
}

}  // namespace
}  // namespace quill::frontend
