#include "screen/sdl/video_start.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

#include "screen/sdl/desktop_texts.h"

namespace screen::sdl {

namespace {

// Drivers that show nothing on a screen: taking one silently would leave the user with a
// program that runs unseen.
bool is_stand_in(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

// Wayland needs its runtime directory; probing it without one only prints noise.
bool may_have(std::string_view driver) {
    if (driver == "wayland") {
        return std::getenv("WAYLAND_DISPLAY") != nullptr ||
               std::getenv("XDG_RUNTIME_DIR") != nullptr;
    }
    return !is_stand_in(driver);
}

}  // namespace

bool start_video(std::string& error, Edition edition) {
    const DesktopTexts& texts = desktop_texts(edition);
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Set but empty names no driver: the same as not set at all.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked != nullptr && *asked != '\0') {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        error = std::string(texts.no_display) + SDL_GetError();
        return false;
    }
    std::string first_error;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* driver = SDL_GetVideoDriver(i);
        if (!may_have(driver)) continue;
        // Above an empty SDL_VIDEODRIVER, which would otherwise win over the hint.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver, SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        if (first_error.empty()) first_error = SDL_GetError();
    }
    error = std::string(texts.no_display_found) + first_error;
    return false;
}

}  // namespace screen::sdl
