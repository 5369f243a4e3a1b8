// Thrown by a console operation's body when it fails; caught only by the console's step
// runner, which hands the code to the error handler in force.
#pragma once

#include "console/error_codes.h"

namespace quill {

struct ConsoleFailure {
    ErrorCode code;
};

[[noreturn]] inline void fail(ErrorCode code) {
    throw ConsoleFailure{code};
}

}  // namespace quill
