#include "screen/sdl/display_loss.h"

#include <dlfcn.h>
#include <unistd.h>

namespace screen::sdl {

namespace {

// The display library's handler type and setter, as its interface gives them; the display
// is passed as an opaque pointer.
using LossHandler = int (*)(void* display);
using SetLossHandler = LossHandler (*)(LossHandler handler);

std::string_view lost_line;

int on_display_lost(void*) {
    [[maybe_unused]] const ssize_t written = write(2, lost_line.data(), lost_line.size());
    _exit(1);
}

}  // namespace

void leave_on_display_loss(std::string_view line) {
    lost_line = line;
    // Only if SDL loaded the library: the program itself does not link it.
    void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!library) return;
    if (auto set = reinterpret_cast<SetLossHandler>(dlsym(library, "XSetIOErrorHandler"))) {
        set(&on_display_lost);
    }
    // The library stays loaded for the whole run, so the handle is not closed.
}

}  // namespace screen::sdl
