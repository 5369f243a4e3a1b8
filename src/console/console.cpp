#include "console/console.h"

#include "console/console_core.h"

namespace quill {

Console::Console(const ConsolePorts& ports)
    : core_(std::make_unique<ConsoleCore>(ports)),
      screen_(*core_),
      keyboard_(*core_),
      speaker_(*core_),
      control_(*core_),
      host_(*core_),
      drives_(ports.drives),
      graphics_(*core_),
      printer_(*core_, ports.printer),
      clock_(*core_),
      random_(*core_),
      files_(*core_, drives_),
      programs_(*core_, drives_, ports.starter) {}

Console::~Console() = default;

}  // namespace quill
