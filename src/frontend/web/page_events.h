// The events the web page queues for the program, as the page writes them, and what each one
// does. A key event is "k", a digit for Ctrl held, a digit for Alt held, and the browser's name
// of the key (KeyboardEvent.key: "ArrowUp", "F1", or the character typed). A file event is "f"
// and the name of a file the page has put in the upload folder. A share event is "s" and the
// DOS name of a show whose files the page asks for (to put them in a link). A speed event is
// "v" and the machine's new speed (a number of 0 or more, as the page's "speed" parameter).
// Pure: tested without a browser.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "frontend/common/key_mapping.h"

namespace quill::web {

// The browser's names of the host keys that the PC keyboard has, apart from printable ones.
struct NamedKey {
    std::string_view name;
    frontend::HostKey key;
};

inline constexpr std::array kNamedKeys{
    NamedKey{"Enter", frontend::HostKey::Enter},
    NamedKey{"Escape", frontend::HostKey::Escape},
    NamedKey{"Backspace", frontend::HostKey::Backspace},
    NamedKey{"Tab", frontend::HostKey::Tab},
    NamedKey{"Home", frontend::HostKey::Home},
    NamedKey{"End", frontend::HostKey::End},
    NamedKey{"PageUp", frontend::HostKey::PageUp},
    NamedKey{"PageDown", frontend::HostKey::PageDown},
    NamedKey{"ArrowUp", frontend::HostKey::Up},
    NamedKey{"ArrowDown", frontend::HostKey::Down},
    NamedKey{"ArrowLeft", frontend::HostKey::Left},
    NamedKey{"ArrowRight", frontend::HostKey::Right},
    NamedKey{"Insert", frontend::HostKey::Insert},
    NamedKey{"Delete", frontend::HostKey::Delete},
    NamedKey{"F1", frontend::HostKey::F1},
    NamedKey{"F2", frontend::HostKey::F2},
    NamedKey{"F3", frontend::HostKey::F3},
    NamedKey{"F4", frontend::HostKey::F4},
    NamedKey{"F5", frontend::HostKey::F5},
    NamedKey{"F6", frontend::HostKey::F6},
    NamedKey{"F7", frontend::HostKey::F7},
    NamedKey{"F8", frontend::HostKey::F8},
    NamedKey{"F9", frontend::HostKey::F9},
    NamedKey{"F10", frontend::HostKey::F10},
};

// The names above joined by commas: the page takes these keys from the browser.
std::string namedKeyList();

struct PageKey {
    std::string name;  // KeyboardEvent.key
    frontend::KeyModifiers modifiers;
};
struct PageFile {
    std::string name;  // of the file in the upload folder
};
struct PageShare {
    std::string show;  // a DOS name on the program's drive C:
};
struct PageSpeed {
    double speed = 1;  // 0: unpaced
};
using PageEvent = std::variant<PageKey, PageFile, PageShare, PageSpeed>;

// Nothing for a text that is no event of the page.
std::optional<PageEvent> parsePageEvent(std::string_view text);

// What a key of the page does: nothing, a key for the program, a command of the frontend,
// or characters typed (in the PC character set).
struct TypedText {
    std::string cp437;
};
using PageKeyAction = std::variant<std::monostate, KeyPress, frontend::FrontendCommand, TypedText>;

// A named key goes through the frontends' key table. A name of one character is typed when no
// modifier is held or both are (AltGr); with Ctrl or Alt alone it is the browser's.
PageKeyAction pageKeyAction(const PageKey& key);

}  // namespace quill::web
