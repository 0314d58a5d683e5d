// The window's own icon, for task bars and window switchers that do not look it up in the
// installed desktop entry.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace screen::sdl {

// `rgba` holds size x size pixels, rows from the top, 4 bytes each; nothing is set without it.
void set_window_icon(SDL_Window* window, const uint8_t* rgba, int size);

}  // namespace screen::sdl
