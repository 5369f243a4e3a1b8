#include "frontend/sdl/start_message.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace quill::window {

namespace {

// A message box draws each line as it is, however long: the text is broken at blanks.
constexpr std::size_t kBoxLineLength = 64;

bool onDesktopWithoutTerminal() {
    const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    return display && !isatty(STDERR_FILENO);
}

std::string brokenIntoLines(const std::string& text) {
    std::istringstream words(text);
    std::string broken, word;
    std::size_t lineLength = 0;
    while (words >> word) {
        if (lineLength > 0 && lineLength + 1 + word.size() > kBoxLineLength) {
            broken += '\n';
            lineLength = 0;
        } else if (lineLength > 0) {
            broken += ' ';
            ++lineLength;
        }
        broken += word;
        lineLength += word.size();
    }
    return broken;
}

}  // namespace

void tellStartProblem(const std::string& text) {
    std::fprintf(stderr, "quillomatic: %s\n", text.c_str());
    if (onDesktopWithoutTerminal())
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "QUILLOMATIC", brokenIntoLines(text).c_str(),
                                 nullptr);
}

}  // namespace quill::window
