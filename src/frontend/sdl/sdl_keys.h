// SDL's key events in the names of key_mapping.h.
#pragma once

#include <SDL.h>

#include <optional>

#include "frontend/common/key_mapping.h"

namespace quill::window {

// The host key of a key event, or nothing for keys that arrive as typed text (or that the PC
// keyboard lacks). The keypad's cursor keys count when Num Lock is off; with it on the keypad
// types digits.
std::optional<frontend::HostKey> hostKeyOf(const SDL_Keysym& key);

frontend::KeyModifiers modifiersOf(Uint16 mod);

}  // namespace quill::window
