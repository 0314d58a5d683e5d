#include "screen/sdl/key_events.h"

namespace screen::sdl {

bool is_fullscreen_toggle(const SDL_KeyboardEvent& event) {
    const SDL_Scancode code = event.keysym.scancode;
    return code == SDL_SCANCODE_F11 ||
           ((code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) &&
            (event.keysym.mod & KMOD_ALT));
}

std::string key_of_press(const SDL_KeyboardEvent& event) {
    // SDL's scan codes are the keyboard's USB usage numbers: positions, the same on every
    // layout.
    const auto name = named_key_at(static_cast<int>(event.keysym.scancode));
    return name ? key_string_of(*name, (event.keysym.mod & KMOD_NUM) != 0) : std::string{};
}

}  // namespace screen::sdl
