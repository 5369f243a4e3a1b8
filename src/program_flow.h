// The program's non-local control flow, shared by the menu shell and the slide show: the
// re-entry points its activities end at, and the places its error handlers tell apart.
#pragma once

#include <cstdint>

#include "console/console.h"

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

// The places of the program an error handler must know (control().at(place) while it runs),
// by the names a fatal error report gives them.
namespace places {
inline constexpr Place General{};                             // anywhere else
inline constexpr Place TitleFirstImage{"title"};              // the title's first image placement
inline constexpr Place LaunchQuil{"launch of QUIL"};          // starting the graphics editor
inline constexpr Place LaunchMagnifex{"launch of MAGNIFEX"};  // starting the zoom printer
inline constexpr Place PlayerPictureDraw{"slide show picture"};  // a move or animate drawing
}  // namespace places

}  // namespace quill
