#include "frontend/sdl/start_message.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace quill::window {

namespace {

bool onDesktopWithoutTerminal() {
    const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    return display && !isatty(STDERR_FILENO);
}

}  // namespace

void tellStartProblem(const std::string& text) {
    std::fprintf(stderr, "quillomatic: %s\n", text.c_str());
    if (onDesktopWithoutTerminal())
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "QUILLOMATIC", text.c_str(), nullptr);
}

}  // namespace quill::window
