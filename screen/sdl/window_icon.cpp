#include "screen/sdl/window_icon.h"

namespace screen::sdl {

void set_window_icon(SDL_Window* window, const uint8_t* rgba, int size) {
    if (!window || !rgba || size <= 0) return;
    // SDL only reads the pixels while setting the icon; it keeps a copy of its own.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba), size, size, 32, size * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;  // a window without its icon still works
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

}  // namespace screen::sdl
