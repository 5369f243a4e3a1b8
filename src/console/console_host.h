// The console as its hosts see it: the ports a frontend fills (clock, audio, pacing, printer,
// drives, program starter, waits), the host implementations of them, the program thread, the
// DOS names of host files, and the character shapes frontends read text back with. Frontends
// include this and console.h; the program includes console.h only.
#pragma once

#include "console/console.h"
#include "console/dos/dos_name.h"
#include "console/dos/drive_map.h"
#include "console/host/host_printer.h"
#include "console/host/host_program_starter.h"
#include "console/host/program_thread.h"
#include "console/host_ports.h"
#include "console/model/character_rom.h"
#include "console/printer_sink.h"
#include "console/roles/host_side.h"

namespace quill {

// The frontend's side of the machine: keys in, pictures out, time, power. Only frontends and
// their tests reach it; the program's code cannot.
HostSide& hostSide(Console& console);

}  // namespace quill
