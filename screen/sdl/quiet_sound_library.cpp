#include "screen/sdl/quiet_sound_library.h"

#include <dlfcn.h>

namespace screen::sdl {

namespace {

// The library's error handler type and setter, as its interface gives them.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int error,
                              const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler handler);

void ignore_error(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void quiet_sound_library() {
    // Loaded here first, SDL's own loading of it later finds this same copy with the
    // handler set. Without the library there is nothing to quiet.
    void* library = dlopen("libasound.so.2", RTLD_NOW);
    if (!library) return;
    if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler"))) {
        set(&ignore_error);
    }
    // Kept loaded for the whole run, so the handler stays in place.
}

}  // namespace screen::sdl
