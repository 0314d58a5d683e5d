#include "screen/sdl/end_signals.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>

namespace screen::sdl {

namespace {

// Long enough for the normal end (fading the sound, closing the window, stopping SDL's
// threads), short enough that the end always comes within a second.
constexpr auto grace = std::chrono::milliseconds(600);

std::atomic<bool> requested{false};
int wake_pipe[2] = {-1, -1};

std::mutex sdl_mutex;
bool sdl_running = false;

void on_end_signal(int) {
    const int saved = errno;
    requested.store(true);
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(wake_pipe[1], &byte, 1);
    errno = saved;
}

// Wakes the main thread from its wait for events. SDL may block here if the display is
// stuck, so this runs beside the grace timer, never before it.
void wake_main_thread() {
    const std::lock_guard lock(sdl_mutex);
    if (!sdl_running) return;
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

void watch() {
    char byte = 0;
    while (read(wake_pipe[0], &byte, 1) != 1) {
        if (errno != EINTR) return;
    }
    std::thread(wake_main_thread).detach();
    std::this_thread::sleep_for(grace);
    _exit(0);
}

}  // namespace

void watch_end_signals() {
    if (pipe2(wake_pipe, O_CLOEXEC) != 0) return;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::thread(watch).detach();
    struct sigaction action {};
    action.sa_handler = &on_end_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        // A signal ignored at start stays ignored, as the starter asked (nohup, for one).
        struct sigaction before {};
        if (sigaction(number, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        sigaction(number, &action, nullptr);
    }
}

bool end_requested() { return requested.load(); }

void set_sdl_running(bool running) {
    const std::lock_guard lock(sdl_mutex);
    sdl_running = running;
}

}  // namespace screen::sdl
