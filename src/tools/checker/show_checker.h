// quill-check: reads a show as the player does and lists, with event numbers, everything the
// player would stop or fail on, following its links (each show once).
//
//   quill-check SHOW.SHW
//
// Exit status 0 when nothing was found, 1 when something was, 2 when the show cannot be read
// or the command line is wrong.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "console/console.h"

namespace quill::show_checker {

inline constexpr int kClean = 0;
inline constexpr int kProblemsFound = 1;
inline constexpr int kCannotCheck = 2;

// One thing the player would stop or fail on. `event` is the event's number in its show; 0
// for the show file as a whole (its count record).
struct Finding {
    std::string show;
    int event = 0;
    std::string problem;
    // The message the player stops the run with at this event (an error's text, or "ERROR IN
    // RUN FILE"); empty for a problem it does not stop on.
    std::string stop;
    friend bool operator==(const Finding&, const Finding&) = default;
};

struct CheckReport {
    bool readable = true;            // the first show could be read
    std::string unreadable;          // why not, when it could not
    std::vector<std::string> shows;  // the shows checked, the first one first
    // The pictures and screen images the shows load, as their events name them, each once, in
    // the order met; a file that cannot be loaded is a finding instead.
    std::vector<std::string> images;
    std::vector<Finding> findings;
};

// Checks the show of a DOS name on the console's drives, and every show it links to. Runs on
// the console's program thread; puts its own error handler in force.
CheckReport checkShow(Console& console, const std::string& showName);

// The report as lines for a user: one per finding ("NAME event N: problem"), or a line that
// says the show is clean.
void printReport(const CheckReport& report, std::ostream& out);

// The tool on its arguments (without the program name), with the drives of a host program:
// drive C: is the working directory (or the show's directory when the show is given with a
// directory part), QUIL_DRIVE_X maps drive X:. Returns the exit status.
int runShowChecker(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace quill::show_checker
