// Emptying the keyboard buffer.
#include "console/console_core.h"
#include "console/keyboard.h"

namespace quill {

void Keyboard::discardTypedKeys() {
    core_.step("DiscardKeys", [&] { core_.keys.clear(); });
}

}  // namespace quill
