/*
 * Divides a display's usable area by the base picture size, and the tighter side sets the scale
 * for both.
 */
#include "screen/sdl/window_size.h"

#include <SDL.h>

#include <algorithm>

namespace screen::sdl {

namespace {
constexpr int unit_width = 640, unit_height = 480;
}

WindowSize windowed_size(int usable_width, int usable_height) {
    // 1920x1040 gives min(3, 2) = 2, so 1280x960; a zero quotient is raised to 1.
    const int factor =
        std::max(1, std::min(usable_width / unit_width, usable_height / unit_height));
    return {unit_width * factor, unit_height * factor};
}

WindowSize windowed_size_on_display(int display) {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return windowed_size(0, 0);
    return windowed_size(usable.w, usable.h);
}

}  // namespace screen::sdl
