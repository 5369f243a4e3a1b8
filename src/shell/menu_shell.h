// The menu shell: the program's entry, its title, the main menu with its pages and key loop,
// and the menu's error handling. Everything the program does starts here.
#pragma once

#include "console/console.h"

namespace quill {

// Runs QUILLOMATIC on the console until the program ends (ProgramEnd propagates).
void runQuillomatic(Console& console);

}  // namespace quill
