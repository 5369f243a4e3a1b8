#include "frontend/sdl/sdl_keys.h"

#include <array>

namespace quill::window {

using namespace quill::frontend;

namespace {

struct SdlKey {
    SDL_Keycode code;
    HostKey key;
};

constexpr std::array kMainKeys{
    SdlKey{SDLK_RETURN, HostKey::Enter},
    SdlKey{SDLK_KP_ENTER, HostKey::Enter},
    SdlKey{SDLK_ESCAPE, HostKey::Escape},
    SdlKey{SDLK_BACKSPACE, HostKey::Backspace},
    SdlKey{SDLK_TAB, HostKey::Tab},
    SdlKey{SDLK_HOME, HostKey::Home},
    SdlKey{SDLK_END, HostKey::End},
    SdlKey{SDLK_PAGEUP, HostKey::PageUp},
    SdlKey{SDLK_PAGEDOWN, HostKey::PageDown},
    SdlKey{SDLK_UP, HostKey::Up},
    SdlKey{SDLK_DOWN, HostKey::Down},
    SdlKey{SDLK_LEFT, HostKey::Left},
    SdlKey{SDLK_RIGHT, HostKey::Right},
    SdlKey{SDLK_INSERT, HostKey::Insert},
    SdlKey{SDLK_DELETE, HostKey::Delete},
    SdlKey{SDLK_F1, HostKey::F1},
    SdlKey{SDLK_F2, HostKey::F2},
    SdlKey{SDLK_F3, HostKey::F3},
    SdlKey{SDLK_F4, HostKey::F4},
    SdlKey{SDLK_F5, HostKey::F5},
    SdlKey{SDLK_F6, HostKey::F6},
    SdlKey{SDLK_F7, HostKey::F7},
    SdlKey{SDLK_F8, HostKey::F8},
    SdlKey{SDLK_F9, HostKey::F9},
    SdlKey{SDLK_F10, HostKey::F10},
};

// The keypad as the PC's cursor keypad (Num Lock off).
constexpr std::array kKeypadKeys{
    SdlKey{SDLK_KP_7, HostKey::Home},   SdlKey{SDLK_KP_8, HostKey::Up},
    SdlKey{SDLK_KP_9, HostKey::PageUp}, SdlKey{SDLK_KP_4, HostKey::Left},
    SdlKey{SDLK_KP_6, HostKey::Right},  SdlKey{SDLK_KP_1, HostKey::End},
    SdlKey{SDLK_KP_2, HostKey::Down},   SdlKey{SDLK_KP_3, HostKey::PageDown},
    SdlKey{SDLK_KP_0, HostKey::Insert}, SdlKey{SDLK_KP_PERIOD, HostKey::Delete},
};

template <std::size_t N>
std::optional<HostKey> find(const std::array<SdlKey, N>& table, SDL_Keycode code) {
    for (const SdlKey& k : table) {
        if (k.code == code) return k.key;
    }
    return std::nullopt;
}

}  // namespace

std::optional<HostKey> hostKeyOf(const SDL_Keysym& key) {
    if (const auto main = find(kMainKeys, key.sym)) return main;
    if ((key.mod & KMOD_NUM) == 0) return find(kKeypadKeys, key.sym);
    return std::nullopt;
}

KeyModifiers modifiersOf(Uint16 mod) {
    return {.ctrl = (mod & KMOD_CTRL) != 0, .alt = (mod & KMOD_ALT) != 0};
}

}  // namespace quill::window
