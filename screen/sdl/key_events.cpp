#include "screen/sdl/key_events.h"

#include <optional>

namespace screen::sdl {

namespace {

// The name of a key that carries no character, by position as scan codes are: these keys
// mean the same on every layout.
std::optional<NamedKey> name_of(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
        return static_cast<NamedKey>(static_cast<int>(NamedKey::f1) + (code - SDL_SCANCODE_F1));
    }
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9) {
        return static_cast<NamedKey>(static_cast<int>(NamedKey::keypad_1) +
                                     (code - SDL_SCANCODE_KP_1));
    }
    switch (code) {
        case SDL_SCANCODE_ESCAPE:
            return NamedKey::escape;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return NamedKey::enter;
        case SDL_SCANCODE_BACKSPACE:
            return NamedKey::backspace;
        case SDL_SCANCODE_TAB:
            return NamedKey::tab;
        case SDL_SCANCODE_HOME:
            return NamedKey::home;
        case SDL_SCANCODE_UP:
            return NamedKey::up;
        case SDL_SCANCODE_PAGEUP:
            return NamedKey::page_up;
        case SDL_SCANCODE_LEFT:
            return NamedKey::left;
        case SDL_SCANCODE_RIGHT:
            return NamedKey::right;
        case SDL_SCANCODE_END:
            return NamedKey::end;
        case SDL_SCANCODE_DOWN:
            return NamedKey::down;
        case SDL_SCANCODE_PAGEDOWN:
            return NamedKey::page_down;
        case SDL_SCANCODE_INSERT:
            return NamedKey::insert;
        case SDL_SCANCODE_DELETE:
            return NamedKey::delete_key;
        case SDL_SCANCODE_KP_0:
            return NamedKey::keypad_0;
        case SDL_SCANCODE_KP_PERIOD:
            return NamedKey::keypad_period;
        default:
            return std::nullopt;
    }
}

}  // namespace

bool is_fullscreen_toggle(const SDL_KeyboardEvent& event) {
    const SDL_Scancode code = event.keysym.scancode;
    return code == SDL_SCANCODE_F11 ||
           ((code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) &&
            (event.keysym.mod & KMOD_ALT));
}

std::string key_of_press(const SDL_KeyboardEvent& event) {
    const auto name = name_of(event.keysym.scancode);
    return name ? key_string_of(*name, (event.keysym.mod & KMOD_NUM) != 0) : std::string{};
}

}  // namespace screen::sdl
