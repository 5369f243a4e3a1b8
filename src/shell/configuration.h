// The configuration dialog (main menu item 6): four questions, the roundness of a circle, and
// the defaults file QUIL.DFT that the graphics editor reads.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"

namespace quill {

// The answers, alive only while the dialog runs.
struct DefaultsRecord {
    char resolution = 'm';  // 'm' medium or 'h' high
    std::string workspaceDrive;
    Single updateFrequency{9};
    std::string saveDrive;
    std::string spare;       // always empty
    Single circleFactor{2};  // the reciprocal of the circle's aspect
};

// A typed drive answer as stored, or nothing when it is refused: empty is "b"; the first
// character's code, less 32 when above 70, must lie in 41..70; a single character gets ":".
std::optional<std::string> acceptedDrive(std::string_view typed);

// The typed update frequency plus 1, or 9 when that is exactly 1 (an answer of 0 or none).
Single updateFrequencyOf(Single typed);

// Steps of the circle factor, and the smallest factor a key may leave: a step that would
// take it below half a step (to zero, or a rounding error away from it) is ignored, so the
// aspect 1 / factor is always a number.
inline const Single kCircleFactorStep = numericValue(".05");
inline const Single kSmallestCircleFactor = kCircleFactorStep / Single(2);

// The roundness adjustment on the 640 x 200 screen; returns the chosen circle factor.
Single adjustRoundness(Console& console);

// Writes QUIL.DFT through "temp.dft": the six values, then the lines of the old file after
// its sixth value. The old file is replaced in one rename; with no old file the new one
// becomes QUIL.DFT. However this ends, no "temp.dft" is left behind.
void writeDefaultsFile(Console& console, const DefaultsRecord& record);

struct Shell;

// The whole dialog. A refusal resumes the key loop on page 1; a completed configuration
// rebuilds the menu. The answers stay in the shell's state, so that a write that the user
// tries again after "Disk not Ready" starts afresh from the first value with them.
[[noreturn]] void configureProgram(Shell& shell);

}  // namespace quill
