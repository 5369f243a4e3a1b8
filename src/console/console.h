// The emulated PC as the program sees it: a bundle of small role types over one machine
// model. The program's code talks to this interface only. Every operation is one program
// step: it starts at a step boundary (where pending function-key handlers run) and a failure
// goes to the error handler in force, which retries it, abandons it, jumps to a re-entry point
// or ends the program.
#pragma once

#include <memory>

#include "console/cga.h"
#include "console/control_flow.h"
#include "console/display_snapshot.h"
#include "console/error_codes.h"
#include "console/host_ports.h"
#include "console/key_codes.h"
#include "console/keyboard.h"
#include "console/number_text.h"
#include "console/screen.h"
#include "console/speaker.h"
#include "console/program_control.h"
#include "console/host_side.h"
#include "console/drives.h"
#include "console/files.h"
#include "console/graphics.h"
#include "console/printer.h"
#include "console/program_clock.h"
#include "console/program_start.h"
#include "console/random_numbers.h"

namespace quill {

class ConsoleCore;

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
    Printer& printer() { return printer_; }
    ProgramClock& clock() { return clock_; }
    RandomNumbers& random() { return random_; }
    Files& files() { return files_; }
    Programs& programs() { return programs_; }
    // The frontend's side of the machine: keys in, pictures out, time, power.
    HostSide& host() { return host_; }

private:
    std::unique_ptr<ConsoleCore> core_;
    Screen screen_;
    Keyboard keyboard_;
    Speaker speaker_;
    ProgramControl control_;
    HostSide host_;
    Drives drives_;
    Graphics graphics_;
    Printer printer_;
    ProgramClock clock_;
    RandomNumbers random_;
    Files files_;
    Programs programs_;
};

}  // namespace quill
