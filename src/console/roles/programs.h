// Starting another program in place of this one.
#pragma once

#include <string_view>

#include "console/program_starter.h"

namespace quill {

class ConsoleCore;
class Drives;

class Programs {
  public:
    // `starter` may be null: a machine that cannot start programs.
    Programs(ConsoleCore& core, Drives& drives, ProgramStarter* starter)
        : core_(core), drives_(drives), starter_(starter) {}

    // Replaces this program by the named program file: ".EXE" is added to a name without a
    // full stop, and a name without a drive letter is looked for on the current drive (case
    // aside). Raises BadFileName (64), DiskNotReady (71), FileNotFound (53) when there is no
    // such file (nothing is changed), OutOfMemory (7) when the host cannot start the file. On
    // success all files are closed, the starter is told the program's host path, and the
    // program ends with ProgramEnd{ProgramStarted}; the frontend starts the program after it
    // has shut down. Returns only when the error handler answers "next".
    void runProgram(std::string_view name);

  private:
    ConsoleCore& core_;
    Drives& drives_;
    ProgramStarter* starter_;
};

}  // namespace quill
