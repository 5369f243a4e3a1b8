// Emptying the keyboard buffer.
#include "console/model/console_core.h"
#include "console/roles/keyboard.h"

namespace quill {

void Keyboard::discardTypedKeys() {
    core_.step("DiscardKeys", [&] { core_.keys.clear(); });
}

}  // namespace quill
