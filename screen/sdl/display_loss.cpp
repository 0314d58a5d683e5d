#include "screen/sdl/display_loss.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>

namespace screen::sdl {

namespace {

// The display library's handler types and setters, as its interface gives them; the display
// is passed as an opaque pointer.
using LossHandler = int (*)(void* display);
using SetLossHandler = LossHandler (*)(LossHandler handler);

// The error as the display library hands it to the handler (its documented layout).
struct DisplayError {
    int type;
    void* display;
    unsigned long resource;
    unsigned long serial;
    unsigned char error_code;
    unsigned char request_code;
    unsigned char minor_code;
};
using ErrorHandler = int (*)(void* display, DisplayError* error);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler handler);

// The protocol's numbers of the error and of the request.
constexpr unsigned char bad_window = 3;
constexpr unsigned char send_event = 25;

std::string_view lost_line;
ErrorHandler earlier_handler = nullptr;

int on_display_lost(void*) {
    [[maybe_unused]] const ssize_t written = write(2, lost_line.data(), lost_line.size());
    _exit(1);
}

int on_display_error(void* display, DisplayError* error) {
    // An event for a window that is gone has nowhere to go, and nothing is lost with it.
    if (error->error_code == bad_window && error->request_code == send_event) return 0;
    return earlier_handler ? earlier_handler(display, error) : 0;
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

void pass_over_errors_of_closed_windows() {
    // Loaded here only where SDL may use it: with an X display named. SDL loads the same
    // library again and shares its handlers.
    const char* display = std::getenv("DISPLAY");
    if (earlier_handler || display == nullptr || *display == '\0') return;
    void* library = dlopen("libX11.so.6", RTLD_LAZY);
    if (!library) return;
    if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(library, "XSetErrorHandler"))) {
        earlier_handler = set(&on_display_error);
    }
    // The library stays loaded for the whole run, so the handle is not closed.
}

}  // namespace screen::sdl
