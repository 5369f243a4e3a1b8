#include <array>
#include <string_view>

#include "frontend/headless/headless_machine.h"

namespace quill {

namespace {

struct NamedKey {
    std::string_view name;
    KeyPress key;
};

constexpr std::array kNamedKeys{
    NamedKey{"Enter", {KeyPress::Kind::Character, 13}},
    NamedKey{"Esc", {KeyPress::Kind::Character, 27}},
    NamedKey{"Tab", {KeyPress::Kind::Character, 9}},
    NamedKey{"Backspace", {KeyPress::Kind::Character, 8}},
    NamedKey{"Up", {KeyPress::Kind::Extended, scan::kUp}},
    NamedKey{"Down", {KeyPress::Kind::Extended, scan::kDown}},
    NamedKey{"Left", {KeyPress::Kind::Extended, scan::kLeft}},
    NamedKey{"Right", {KeyPress::Kind::Extended, scan::kRight}},
    NamedKey{"Home", {KeyPress::Kind::Extended, scan::kHome}},
    NamedKey{"End", {KeyPress::Kind::Extended, scan::kEnd}},
    NamedKey{"PgUp", {KeyPress::Kind::Extended, scan::kPgUp}},
    NamedKey{"PgDn", {KeyPress::Kind::Extended, scan::kPgDn}},
    NamedKey{"Ins", {KeyPress::Kind::Extended, scan::kIns}},
    NamedKey{"Del", {KeyPress::Kind::Extended, scan::kDel}},
    NamedKey{"Ctrl-End", {KeyPress::Kind::Extended, scan::kCtrlEnd}},
    NamedKey{"Ctrl-Home", {KeyPress::Kind::Extended, scan::kCtrlHome}},
    NamedKey{"Ctrl-Left", {KeyPress::Kind::Extended, scan::kCtrlLeft}},
    NamedKey{"Ctrl-Right", {KeyPress::Kind::Extended, scan::kCtrlRight}},
    NamedKey{"F1", {KeyPress::Kind::Function, 1}},
    NamedKey{"F2", {KeyPress::Kind::Function, 2}},
    NamedKey{"F3", {KeyPress::Kind::Function, 3}},
    NamedKey{"F4", {KeyPress::Kind::Function, 4}},
    NamedKey{"F5", {KeyPress::Kind::Function, 5}},
    NamedKey{"F6", {KeyPress::Kind::Function, 6}},
    NamedKey{"F7", {KeyPress::Kind::Function, 7}},
    NamedKey{"F8", {KeyPress::Kind::Function, 8}},
    NamedKey{"F9", {KeyPress::Kind::Function, 9}},
    NamedKey{"F10", {KeyPress::Kind::Function, 10}},
};

}  // namespace

std::optional<KeyPress> keyByName(std::string_view name) {
    for (const auto& k : kNamedKeys)
        if (k.name == name) return k.key;
    if (name.size() == 1 && static_cast<unsigned char>(name[0]) >= 32)
        return KeyPress::character(static_cast<std::uint8_t>(name[0]));
    return std::nullopt;
}

}  // namespace quill
