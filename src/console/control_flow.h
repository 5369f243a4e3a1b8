// The program's non-local control flow: re-entry points, program end, and the places that
// error handlers need to tell apart.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "console/error_codes.h"

namespace quill {

// Fixed points at which an activity resumes. Going to one is `throw Jump{point}`; only the
// program's trampoline catches it.
enum class ReentryPoint : std::uint8_t {
    BuildMenuPages,
    EnterMainMenu,
    MenuKeyLoop,
    DrawEditorScreen,
    WaitForCommandKey,
    RetryActivity,  // the activity an error handler asked to run again, from its start
};

struct Jump {
    ReentryPoint point;
};

// Ends the program; thrown by the console's end operations, caught by the trampoline.
struct ProgramEnd {
    enum class Kind : std::uint8_t { Normal, FatalError, ProgramStarted, PoweredOff };
    Kind kind = Kind::Normal;
};

// Where in the program an operation runs, as far as an error handler must know it.
enum class Place : std::uint8_t {
    General,
    TitleFirstImage,    // the title's first image placement
    LaunchQuil,         // starting the graphics editor
    LaunchMagnifex,     // starting the zoom printer
    PlayerPictureDraw,  // a move or animate event's drawing
};

constexpr std::string_view placeName(Place p) {
    switch (p) {
        case Place::TitleFirstImage:
            return "title";
        case Place::LaunchQuil:
            return "launch of QUIL";
        case Place::LaunchMagnifex:
            return "launch of MAGNIFEX";
        case Place::PlayerPictureDraw:
            return "slide show picture";
        case Place::General:
            break;
    }
    return "program";
}

// What an error handler asks of the operation that failed, when it does not jump or end.
enum class ErrorAnswer : std::uint8_t {
    Retry,  // run the failed operation again from its start
    Next,   // abandon the operation; it returns doing nothing
};

// Decides what becomes of a failed operation: answer Retry or Next, throw a Jump, or end the
// program (fatalErrorReport). Console operations that the handler calls run normally, but
// function keys wait and a further failure is fatal.
using ErrorHandler = std::function<ErrorAnswer(ErrorCode, Place)>;

}  // namespace quill
