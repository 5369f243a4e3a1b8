#include "console/console.h"

#include "console/console_host.h"
#include "console/model/console_core.h"

namespace quill {

Console::Console(const ConsolePorts& ports)
    : core_(std::make_unique<ConsoleCore>(ports)),
      screen_(*core_),
      keyboard_(*core_),
      speaker_(*core_),
      control_(*core_),
      host_(std::make_unique<HostSide>(*core_)),
      drives_(ports.drives),
      graphics_(*core_),
      images_(*core_, drives_),
      printer_(*core_, ports.printer),
      clock_(*core_),
      random_(*core_),
      files_(*core_, drives_),
      programs_(*core_, drives_, ports.starter) {}

Console::~Console() = default;

struct ConsoleHostAccess {
    static HostSide& of(Console& console) { return *console.host_; }
};

HostSide& hostSide(Console& console) {
    return ConsoleHostAccess::of(console);
}

}  // namespace quill
