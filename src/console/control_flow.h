// The control flow the console takes part in: the end of the program, the place in the
// program that an error handler is told, and the handler's answer. The program's own re-entry
// points are the program's (program_flow.h); the console only lets their jumps pass.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "console/error_codes.h"

namespace quill {

// Ends the program; thrown by the console's end operations, caught by the thread that runs the
// program (ProgramThread).
struct ProgramEnd {
    enum class Kind : std::uint8_t { Normal, FatalError, ProgramStarted, PoweredOff };
    Kind kind = Kind::Normal;
};

// Where in the program an operation runs, as far as an error handler must tell it apart. The
// program names its places; the console keeps the one in force, hands it to the handler and
// names it in a fatal error report, and gives it no other meaning.
struct Place {
    std::string_view name;  // as a fatal error report names it; empty: nowhere in particular
    friend constexpr bool operator==(const Place&, const Place&) = default;
};

// What an error handler asks of the operation that failed, when it does not jump or end.
enum class ErrorAnswer : std::uint8_t {
    Retry,  // run the failed operation again from its start
    Next,   // abandon the operation; it returns doing nothing
};

// Decides what becomes of a failed operation: answer Retry or Next, throw one of the program's
// jumps, or end the program (fatalErrorReport). Console operations that the handler calls run
// normally, but function keys wait and a further failure is fatal.
using ErrorHandler = std::function<ErrorAnswer(ErrorCode, Place)>;

}  // namespace quill
