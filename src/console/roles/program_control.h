// Error handling and the end of the program.
#pragma once

#include <functional>
#include <string_view>

#include "console/control_flow.h"
#include "console/error_codes.h"

namespace quill {

class ConsoleCore;

// The program's own work (its loops, arithmetic and copies of words) as the original's compiled
// code did it: simple statements on integers, the single-precision operations beyond them
// (computed in software), and words moved from one place of main memory to another.
struct ProgramWork {
    double statements = 0;
    double operations = 0;
    double wordsMoved = 0;
};

class ProgramControl {
  public:
    explicit ProgramControl(ConsoleCore& core) : core_(core) {}

    // Puts a handler in force, replacing the previous one.
    void setErrorHandler(ErrorHandler handler);

    // While a PlaceScope lives, failures report `place` to the handler.
    class PlaceScope {
      public:
        PlaceScope(ProgramControl& control, Place place);
        ~PlaceScope();
        PlaceScope(const PlaceScope&) = delete;
        PlaceScope& operator=(const PlaceScope&) = delete;

      private:
        ConsoleCore& core_;
        Place previous_;
    };
    PlaceScope at(Place place) { return PlaceScope(*this, place); }

    // A line break, the error's standard text and where it arose; all files closed; the end.
    [[noreturn]] void fatalErrorReport(ErrorCode code);
    // Closes all files and ends the program normally.
    [[noreturn]] void endProgram();
    // Closes every open file.
    void closeFiles();
    // After the program's last step, as it ends: `screenLine` (unless empty) at the cursor with
    // a line break, so below a fatal error report, and `hostLine` on the host's standard error
    // as "quillomatic: hostLine". Not a program step: it works after the machine has been
    // switched off and raises nothing.
    void noteAtEnd(std::string_view screenLine, std::string_view hostLine) noexcept;
    // A failure of the program's own arithmetic (DivisionByZero, Overflow): goes to the handler
    // in force as a failed operation's code does. Returns when the handler answers "next".
    void raiseError(ErrorCode code);
    // One waiting step: returns after input or time may have changed anything (on a real clock
    // at most about a millisecond later), leaving typed keys in the keyboard buffer. A loop of
    // these waits for function-key events without spinning: their handlers run at its
    // boundaries.
    void waitForEvent();
    // Charges the program's own work to the pacing, as drawing is charged: one step, which
    // takes on a paced machine about what the original took for it.
    void chargeWork(ProgramWork work);

    // While a PacedTogether lives, the time that steps charge is owed, not slept: the first
    // step after it pays that time with its own. An erase and the drawing that replaces it then
    // show on a paced screen as one change, which stands for the time both took, and the
    // picture between them (with nothing drawn) never stands for a display frame. Its end is
    // no step, so it may end while a Jump passes through.
    class PacedTogether {
      public:
        explicit PacedTogether(ProgramControl& control);
        ~PacedTogether();
        PacedTogether(const PacedTogether&) = delete;
        PacedTogether& operator=(const PacedTogether&) = delete;

      private:
        ConsoleCore& core_;
    };
    PacedTogether pacedTogether() { return PacedTogether(*this); }

  private:
    ConsoleCore& core_;
};

}  // namespace quill
