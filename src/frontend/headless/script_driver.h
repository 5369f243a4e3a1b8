// The script driver: one command a line against a headless machine running QUILLOMATIC.
//
//   press KEY [COUNT]   a single printable character or a key name (see keyByName)
//   type TEXT           the rest of the line, character by character, no Enter
//   wait SECONDS        advance the virtual clock (fractions allowed)
//   screen [FILE]       the shown screen as 25 lines of UTF-8 text, to FILE or the output
//   png FILE            the shown screen as PNG
//   sounds              the tones played since the last `sounds`, one a line: frequency in Hz
//                       (0 for silence) and duration in milliseconds, as "440 437.5"
//   printer             what the printer received since the last `printer`, a line per CR LF
//   files [X]           the files of drive X: (C: by default) with their sizes in bytes, one a
//                       line in name order, as "DEMO.SHW 40"
//   # ...               comments and empty lines are ignored
//
// After each command the program runs until idle. When the program ends, the driver prints
// the screen's last state; when it ended to start another program, it prints instead
// `started PATH` (the program file's host path; nothing is started) and exits with 0.
#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/headless/headless_machine.h"

namespace quill {

// Exit codes of a script run.
inline constexpr int kScriptNormalEnd = 0;
inline constexpr int kScriptBadLine = 2;
inline constexpr int kScriptFatalError = 3;

class ScriptDriver {
  public:
    // Runs one command with its argument text; false when the argument is not acceptable.
    using Command = std::function<bool(ScriptDriver&, std::string_view argument)>;

    ScriptDriver(HeadlessMachine& machine, std::ostream& out, std::ostream& errors);

    // Runs the script; returns the exit code.
    int run(std::istream& script);

    HeadlessMachine& machine() { return machine_; }
    std::ostream& out() { return out_; }
    std::ostream& errors() { return errors_; }

    // Adds a command; a later one of the same name replaces the earlier.
    void addCommand(std::string name, Command command);

  private:
    int finish();

    struct Entry {
        std::string name;
        Command command;
    };
    HeadlessMachine& machine_;
    std::ostream& out_;
    std::ostream& errors_;
    std::vector<Entry> commands_;
};

}  // namespace quill
