#include "frontend/sdl/sdl_session.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace quill::window {

SdlSession::SdlSession() {
    // SIGINT and SIGTERM are the frontend's (frontend/common/signal_events.h), not turned
    // into SDL's quit event by SDL's handlers.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
    }
}

SdlSession::~SdlSession() {
    SDL_Quit();
}

}  // namespace quill::window
