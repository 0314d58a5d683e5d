// The program's own back end: one SDL window (full screen at start), the keyboard, the
// speaker and the clocks.
//
// Supports:
// - the picture at 4:3 in a window or full screen (Alt+Enter and F11 switch), enlarged by a
//   whole factor and smoothed down, only the changed rows drawn again (picture_renderer.h);
// - keys from key presses and text input, auto-repeats marked as such (key_events.h);
// - tones, bells and signals on SDL's audio, silent with the same timing without a device;
//   the device rests after half a second of silence (speaker.h);
// - the time of day in the program's clock ticks, and a sleep at a poll until the next tick
//   or the tone's end as the program counts it;
// - named texts as files in the user's state folder (named_text_files.h);
// - the start options from the command line (command_line.h);
// - ending cleanly at the close button, SIGTERM, SIGINT and SIGHUP (end_signals.h), and at
//   once with one line on stderr when the display connection breaks (display_loss.h).
// Ignores:
// - the offered choices: no touch strip and no screen-reader text on the desktop;
// - the mouse (its pointer hidden in full screen) and touch;
// - key releases, but for ending an auto-repeat;
// - game controllers, whose part of SDL is never started.
#pragma once

#include <SDL.h>

#include <string>

#include "screen/device.h"
#include "screen/key_buffer.h"
#include "screen/sdl/latency_trace.h"
#include "screen/sdl/named_text_files.h"
#include "screen/sdl/picture_renderer.h"
#include "screen/sdl/speaker.h"

namespace screen::sdl {

// SDL is shut down only by finish (or a failed open), never by a destructor: at the exit
// of a process whose display is gone, closing the window would never return.
class SdlDevice : public Device {
public:
    struct WindowChoice {
        bool windowed = false;  // start in a window instead of full screen
        const uint8_t* icon_rgba = nullptr;
        int icon_size = 0;
        StartOptions start{};  // the edition also names the window
    };

    // Opens the window and the speaker; false with `error` set to one line for the user.
    bool open(const WindowChoice& choice, std::string& error);

    void present(const Frame& frame) override;
    std::string next_key() override;
    void idle(Idle idle, double tone_ends_at) override;
    double monotonic_seconds() override;
    int32_t hundredths_of_day() override;
    void start_tone(int frequency, double seconds) override;
    void stop_tone() override;
    void bell() override;
    void play_signal(std::span<const SignalStep> steps) override;
    void stop_signal() override;
    NamedText read_named_text(std::string_view name) override;
    Keeping keep_named_text(std::string_view name, std::string_view text) override;
    Keeping update_named_text(std::string_view name, NamedTextChange change,
                              void* context) override;
    Keeping move_named_text(std::string_view name, std::string_view new_name) override;
    Keeping remove_named_text(std::string_view name) override;
    std::vector<std::string> named_text_names() override;
    StartOptions start_options() const override { return start_; }
    [[noreturn]] void finish(int exit_code, std::string_view message) override;

private:
    void shut_down();
    // Takes in every event that waits; with a timeout, first waits up to that long for one.
    void take_events(int wait_ms);
    void handle(const SDL_Event& event);
    void toggle_fullscreen();
    StartOptions start_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    PictureRenderer picture_;
    Speaker speaker_;
    LatencyTrace latency_;
    // Keys in the order they were typed; the program takes them one by one, never all.
    KeyBuffer keys_;
    // Whether the last key press was an auto-repeat: its text input comes just after it.
    bool repeating_ = false;
    NamedTextFiles named_texts_;
    bool video_ = false;
    DayClockReadings clock_;
};

}  // namespace screen::sdl
