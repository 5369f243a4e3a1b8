// How a frontend's run ends: a program that ended normally or started another program ends it
// at once; after a fatal error the last screen (with the error report) stays until a key is
// pressed, and keys no longer go to the program.
#pragma once

#include <optional>

#include "console/console_host.h"

namespace quill::frontend {

class EndHold {
  public:
    // The end to return the run with, once it has come. `showLast` shows the last screen, once,
    // when a fatal error's report is held.
    template <typename ShowLast>
    std::optional<ProgramEnd::Kind> end(Console& console, ShowLast&& showLast) {
        if (!hostSide(console).ended()) return std::nullopt;
        const ProgramEnd::Kind kind = hostSide(console).endKind();
        if (kind != ProgramEnd::Kind::FatalError) return kind;
        if (!holding_) {
            holding_ = true;
            showLast();
        }
        if (keyAfterEnd_) return kind;
        return std::nullopt;
    }

    // Takes a key while the report is held (true: the key ends the run, not the program's).
    bool tookKey() {
        if (holding_) keyAfterEnd_ = true;
        return holding_;
    }
    bool holding() const { return holding_; }

  private:
    bool holding_ = false;
    bool keyAfterEnd_ = false;
};

}  // namespace quill::frontend
