#include "screen/sdl/sdl_device.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "screen/cp437.h"
#include "screen/day_clock.h"
#include "screen/sdl/desktop_texts.h"
#include "screen/sdl/display_loss.h"
#include "screen/sdl/end_signals.h"
#include "screen/sdl/key_events.h"
#include "screen/sdl/quiet_sound_library.h"
#include "screen/sdl/renderer_choice.h"
#include "screen/sdl/video_start.h"
#include "screen/sdl/window_icon.h"
#include "screen/sdl/window_size.h"

namespace screen::sdl {

namespace {

double seconds_since_midnight() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm local{};
    localtime_r(&now.tv_sec, &local);
    return (local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec +
           static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

bool SdlDevice::open(const WindowChoice& choice, std::string& error) {
    // A full-screen picture stays up when another window takes the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // The name sound mixers and screensaver dialogs show for the program.
    SDL_SetHint(SDL_HINT_APP_NAME, "kvr-trainer");
    video_ = true;  // whatever started is quit again on the way out
    start_ = choice.start;
    named_texts_.set_edition(start_.edition);
    const DesktopTexts& texts = desktop_texts(start_.edition);
    OpenGlLook look;
    look.start();
    pass_over_errors_of_closed_windows();
    const bool started = start_video(error, start_.edition);
    const bool software = look.emulated() || asks_for_software_renderer();
    if (!started) {
        shut_down();
        return false;
    }
    set_sdl_running(true);
    leave_on_display_loss(texts.display_lost);
    // Made for OpenGL at once: the renderer would otherwise make the window again, which
    // costs a second wait for the window to appear full screen. Without OpenGL a plain
    // window takes whatever renderer there is. The software renderer gets a plain window, so
    // that no OpenGL driver is loaded for nothing.
    // Full screen keeps the windowed size for the switch back to a window.
    const Uint32 flags = (choice.windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) |
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    const WindowSize size = windowed_size_on_display(0);
    if (software) choose_software_renderer();
    const Uint32 first_extra = software ? 0 : SDL_WINDOW_OPENGL;
    for (const Uint32 extra : {first_extra, Uint32{0}}) {
        if (window_) break;
        window_ = SDL_CreateWindow(std::string(texts.window_title).c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, size.width, size.height, flags | extra);
    }
    set_window_icon(window_, choice.icon_rgba, choice.icon_size);
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (!renderer_ || !picture_.open(renderer_)) {
        error = std::string(texts.no_window) + SDL_GetError();
        shut_down();
        return false;
    }
    SDL_ShowCursor(choice.windowed ? SDL_ENABLE : SDL_DISABLE);
    SDL_StartTextInput();
    quiet_sound_library();
    speaker_.open();
    latency_.open();
    return true;
}

void SdlDevice::shut_down() {
    set_sdl_running(false);
    latency_.close();
    // Silent at once, whatever the rest of the way out takes.
    speaker_.stop();
    picture_.close();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    renderer_ = nullptr;
    window_ = nullptr;
    // The window goes first: closing the sound device can take SDL a second or two with a
    // sound server, and the program has ended for the user when its window has.
    speaker_.close();
    if (video_) SDL_Quit();
    video_ = false;
}

void SdlDevice::present(const Frame& frame) {
    // A key taken in just now is not in this frame yet.
    const bool key_drawn = latency_.key_pending();
    take_events(0);
    picture_.show(frame);
    if (key_drawn) latency_.frame_presented();
}

std::string SdlDevice::next_key() {
    // The wait takes at once whatever is already there, so a wait with nothing to do costs one
    // wakeup and no look at the events of its own before it.
    if (keys_.empty()) take_events(speaker_.rest_if_silent());
    return keys_.take();
}

void SdlDevice::idle(Idle idle, double tone_ends_at) {
    // Returns at once for an event already waiting, and takes all of them.
    take_events(
        clock_.ms_to_sleep(idle, seconds_since_midnight(), tone_ends_at - monotonic_seconds()));
}

double SdlDevice::monotonic_seconds() {
    using clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

int32_t SdlDevice::hundredths_of_day() { return clock_.read(seconds_since_midnight()); }

void SdlDevice::start_tone(int frequency, double seconds) {
    speaker_.start_tone(frequency, seconds);
}

void SdlDevice::stop_tone() { speaker_.stop(); }

void SdlDevice::bell() { speaker_.bell(); }

void SdlDevice::play_signal(std::span<const SignalStep> steps) { speaker_.play_signal(steps); }

void SdlDevice::stop_signal() { speaker_.stop_signal(); }

void SdlDevice::finish(int exit_code, std::string_view message) {
    shut_down();
    if (!message.empty()) std::fprintf(stderr, "%s\n", cp437_to_utf8(message).c_str());
    std::fflush(stderr);
    std::exit(exit_code);
}

NamedText SdlDevice::read_named_text(std::string_view name) { return named_texts_.read(name); }

Keeping SdlDevice::keep_named_text(std::string_view name, std::string_view text) {
    return named_texts_.keep(name, text);
}

Keeping SdlDevice::update_named_text(std::string_view name, NamedTextChange change, void* context) {
    return named_texts_.update(name, change, context);
}

Keeping SdlDevice::move_named_text(std::string_view name, std::string_view new_name) {
    return named_texts_.move(name, new_name);
}

Keeping SdlDevice::remove_named_text(std::string_view name) { return named_texts_.remove(name); }

std::vector<std::string> SdlDevice::named_text_names() { return named_texts_.names(); }

void SdlDevice::take_events(int wait_ms) {
    SDL_Event event;
    if (wait_ms > 0) {
        if (!SDL_WaitEventTimeout(&event, wait_ms)) return;
        handle(event);
    }
    while (SDL_PollEvent(&event)) handle(event);
    if (end_requested()) finish(0, {});
}

void SdlDevice::handle(const SDL_Event& event) {
    // The close button, or one of the signals that end the program.
    if (event.type == SDL_QUIT) finish(0, {});
    switch (event.type) {
        case SDL_KEYDOWN:
            repeating_ = event.key.repeat != 0;
            if (is_fullscreen_toggle(event.key)) {
                if (!event.key.repeat) toggle_fullscreen();
            } else if (keys_.put(key_of_press(event.key), repeating_)) {
                latency_.key_taken(event.key.timestamp);
            }
            break;
        case SDL_KEYUP:
            repeating_ = false;
            break;
        case SDL_TEXTINPUT:
            for (std::string& key : keys_of_text(event.text.text)) {
                if (keys_.put(std::move(key), repeating_)) latency_.key_taken(event.text.timestamp);
            }
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_EXPOSED) {
                picture_.redraw();
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            picture_.reset();
            break;
        default:
            break;
    }
}

void SdlDevice::toggle_fullscreen() {
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_ShowCursor(full ? SDL_ENABLE : SDL_DISABLE);
    picture_.redraw();
}

}  // namespace screen::sdl
