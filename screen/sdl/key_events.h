// Key strings from SDL's keyboard events: characters come from text input, keys without a
// character from key presses, so that no key is delivered twice.
#pragma once

#include <SDL.h>

#include <string>

#include "screen/key_strings.h"

namespace screen::sdl {

// The key string of a key press that carries no text: Escape, Enter, Backspace, Tab as
// their characters, function and cursor keys as 0 and the scan code. "" for a key whose
// character comes through text input, or that the program has no use for.
std::string key_of_press(const SDL_KeyboardEvent& event);

// Alt+Enter and F11 switch between full screen and a window.
bool is_fullscreen_toggle(const SDL_KeyboardEvent& event);

}  // namespace screen::sdl
