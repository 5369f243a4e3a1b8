// The emulated PC as the program sees it: a bundle of small role types over one machine
// model. The program's code talks to this interface only. Every operation is one program
// step: it starts at a step boundary (where pending function-key handlers run) and a failure
// goes to the error handler in force, which retries it, abandons it, jumps to a re-entry point
// or ends the program.
#pragma once

#include <memory>

#include "console/control_flow.h"
#include "console/dos/drives.h"
#include "console/error_codes.h"
#include "console/host_ports.h"
#include "console/key_codes.h"
#include "console/model/cga.h"
#include "console/model/display_snapshot.h"
#include "console/roles/files.h"
#include "console/roles/graphics.h"
#include "console/roles/images.h"
#include "console/roles/keyboard.h"
#include "console/roles/printer.h"
#include "console/roles/program_clock.h"
#include "console/roles/program_control.h"
#include "console/roles/programs.h"
#include "console/roles/random_numbers.h"
#include "console/roles/screen.h"
#include "console/roles/speaker.h"
#include "console/text/number_text.h"

namespace quill {

class ConsoleCore;
class HostSide;

class Console {
  public:
    explicit Console(const ConsolePorts& ports);
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    Screen& screen() { return screen_; }
    Keyboard& keyboard() { return keyboard_; }
    Speaker& speaker() { return speaker_; }
    ProgramControl& control() { return control_; }
    Graphics& graphics() { return graphics_; }
    Images& images() { return images_; }
    Printer& printer() { return printer_; }
    ProgramClock& clock() { return clock_; }
    RandomNumbers& random() { return random_; }
    Files& files() { return files_; }
    Programs& programs() { return programs_; }

  private:
    friend struct ConsoleHostAccess;  // hostSide() of console_host.h

    std::unique_ptr<ConsoleCore> core_;
    Screen screen_;
    Keyboard keyboard_;
    Speaker speaker_;
    ProgramControl control_;
    std::unique_ptr<HostSide> host_;  // the frontend's side, reached through console_host.h
    Drives drives_;
    Graphics graphics_;
    Images images_;
    Printer printer_;
    ProgramClock clock_;
    RandomNumbers random_;
    Files files_;
    Programs programs_;
};

}  // namespace quill
