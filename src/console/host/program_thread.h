// Runs the program on its own thread, as the frontends need: the frontend keeps its thread
// for input and display and learns from the console when the program has ended.
#pragma once

#include <functional>
#include <thread>

#include "console/console.h"

namespace quill {

// Runs `program` on the calling thread until it ends, marks the machine ended and returns how:
// the kind of its ProgramEnd, Normal when it returns, FatalError (with a note on standard
// error) for an internal fault. The program thread runs this; a host without threads calls it.
ProgramEnd::Kind runToEnd(Console& console, const std::function<void(Console&)>& program);

class ProgramThread {
  public:
    using Program = std::function<void(Console&)>;

    ProgramThread(Console& console, Program program);
    // Switches the machine off if the program still runs, then joins it.
    ~ProgramThread();
    ProgramThread(const ProgramThread&) = delete;
    ProgramThread& operator=(const ProgramThread&) = delete;

    void join();

  private:
    Console& console_;
    std::thread thread_;
};

}  // namespace quill
