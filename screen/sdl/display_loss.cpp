#include "screen/sdl/display_loss.h"

#include <dlfcn.h>
#include <unistd.h>

namespace screen::sdl {

namespace {

// The display library's handler type and setter, as its interface gives them; the display
// is passed as an opaque pointer.
using LossHandler = int (*)(void* display);
using SetLossHandler = LossHandler (*)(LossHandler handler);

int on_display_lost(void*) {
    constexpr char line[] = "kvr-trainer: Die Verbindung zum Bildschirm ist abgebrochen.\n";
    [[maybe_unused]] const ssize_t written = write(2, line, sizeof line - 1);
    _exit(1);
}

}  // namespace

void leave_on_display_loss() {
    // Only if SDL loaded the library: the program itself does not link it.
    void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!library) return;
    if (auto set = reinterpret_cast<SetLossHandler>(dlsym(library, "XSetIOErrorHandler"))) {
        set(&on_display_lost);
    }
    // The library stays loaded for the whole run, so the handle is not closed.
}

}  // namespace screen::sdl
