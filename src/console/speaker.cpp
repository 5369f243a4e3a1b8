#include "console/speaker.h"

#include "console/console_core.h"

namespace quill {

void Speaker::beep() {
    core_.step("Beep", [&] { core_.sound({800, 0.25}); });
}

}  // namespace quill
