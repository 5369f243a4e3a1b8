#include "console/console.h"

#include "console/console_core.h"

namespace quill {

Console::Console(const ConsolePorts& ports)
    : core_(std::make_unique<ConsoleCore>(ports)),
      screen_(*core_),
      keyboard_(*core_),
      speaker_(*core_),
      control_(*core_),
      host_(*core_) {}

Console::~Console() = default;

}  // namespace quill
