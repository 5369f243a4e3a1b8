// The console as its hosts see it: the ports a frontend fills (clock, audio, pacing, printer,
// drives, program starter), the host implementations of them, the program thread, and the
// character shapes frontends read text back with. Frontends include this and console.h;
// the program includes console.h only.
#pragma once

#include "console/console.h"
#include "console/drive_map.h"
#include "console/font8x8.h"
#include "console/host_ports.h"
#include "console/host_printer.h"
#include "console/host_program_starter.h"
#include "console/printer_sink.h"
#include "console/program_thread.h"
