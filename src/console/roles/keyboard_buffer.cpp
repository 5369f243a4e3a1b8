// Taking keys from the keyboard buffer without waiting.
#include "console/model/console_core.h"
#include "console/roles/keyboard.h"

namespace quill {

std::string Keyboard::takeTypedKey() {
    return core_.step("PollKey", [&] {
        if (core_.keys.empty()) return std::string();
        std::string key = std::move(core_.keys.front());
        core_.keys.pop_front();
        return key;
    });
}

void Keyboard::discardTypedKeys() {
    core_.step("DiscardKeys", [&] { core_.keys.clear(); });
}

}  // namespace quill
