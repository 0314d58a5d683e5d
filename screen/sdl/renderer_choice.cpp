#include "screen/sdl/renderer_choice.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

#include "screen/sdl/video_start.h"

namespace screen::sdl {

namespace {

constexpr unsigned gl_renderer = 0x1F01;
constexpr int answer_wait_ms = 1000;

const char* asked_renderer() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return driver && *driver ? driver : nullptr;
}

// In the look's process: the name of the OpenGL a window on this display would get.
std::string opengl_name() {
    std::string error;
    if (!start_video(error)) return {};
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window || !SDL_GL_CreateContext(window)) return {};
    using GetString = const unsigned char* (*)(unsigned);
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get_string ? get_string(gl_renderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

[[noreturn]] void look_and_answer(int answer) {
    // The program's own end signals are the program's, not this process's.
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) signal(number, SIG_DFL);
    // The look draws nothing: an emulated driver needs none of its drawing threads for it, and
    // the look needs no session bus, which SDL would otherwise try to start a daemon for.
    // Neither changes the name the driver gives.
    setenv("LP_NUM_THREADS", "0", 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
    const char said = is_emulated_opengl(opengl_name()) ? 'e' : 'n';
    [[maybe_unused]] const ssize_t written = write(answer, &said, 1);
    // Straight out: no exit handler of the program runs here, nor SDL's shutdown.
    _exit(0);
}

}  // namespace

bool asks_for_software_renderer() {
    const char* driver = asked_renderer();
    return driver && SDL_strcasecmp(driver, "software") == 0;
}

bool is_emulated_opengl(std::string_view renderer_name) {
    std::string name(renderer_name);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* emulated : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
        if (name.find(emulated) != std::string::npos) return true;
    }
    return false;
}

void OpenGlLook::start() {
    if (asked_renderer() || child_ >= 0) return;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return;
    child_ = fork();
    if (child_ == 0) {
        close(ends[0]);
        look_and_answer(ends[1]);
    }
    close(ends[1]);
    if (child_ < 0) {
        close(ends[0]);
        return;
    }
    answer_ = ends[0];
}

bool OpenGlLook::emulated() {
    if (child_ < 0) return false;
    char said = 0;
    pollfd ready{answer_, POLLIN, 0};
    int polled = 0;
    do {
        polled = poll(&ready, 1, answer_wait_ms);
    } while (polled < 0 && errno == EINTR);
    const bool answered = polled > 0 && read(answer_, &said, 1) == 1;
    // A look that hangs in a broken driver is not waited for.
    if (!answered) kill(child_, SIGKILL);
    while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
    }
    close(answer_);
    child_ = answer_ = -1;
    return said == 'e';
}

void choose_software_renderer() {
    // Above an empty SDL_RENDER_DRIVER, which would otherwise win over the hint.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    // The window's own pixels stay off OpenGL too.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

}  // namespace screen::sdl
