/*
 * Starts SDL's video and events on construction and quits all of SDL on destruction, which a
 * throwing constructor never reaches.
 */
#include "frontend/sdl/sdl_session.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace quill::window {

SdlSession::SdlSession() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
    }
}

SdlSession::~SdlSession() {
    SDL_Quit();
}

}  // namespace quill::window
