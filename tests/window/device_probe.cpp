// Drives the platform back end directly, for the window tests: shows a test pattern and
// echoes keys, or sounds tones and bells, so that what reaches the window and the speaker
// can be checked from outside.
//   device_probe keys N        print each of the next N key strings as hex, then end
//   device_probe pattern       show the pattern, say "shown" and wait for keys until closed
//   device_probe changed       show the pattern, then a partly changed one, say "shown" and
//                              wait for keys until closed
//   device_probe changed-fresh show the partly changed pattern alone, say "shown", wait
//   device_probe reset KIND    show the pattern, spoil the window, send SDL's reset event of
//                              KIND (targets or device), say "reset"; after a key show the
//                              changed pattern, say "shown", wait
//   device_probe idle          show the pattern and read the clock until closed
//   device_probe tone F S      sound F Hz for S seconds, then end
//   device_probe bells         two bells in a row, then end
//   device_probe tone-key-tone S  the trainer's high tone, S seconds of waiting for keys (none
//                              come), the tone again, then end
//   device_probe bell-cut      a bell cut off by a tone after 30 ms, then end
//   device_probe signal        the trainer's high tone and at once a signal (a gap of 0.2 s,
//                              a 300 Hz blast of 1 s, a gap of 0.5 s, a bell stroke ringing
//                              for 1 s), then 3 s of waiting for keys (none come), then end
//   device_probe signal-stop   a blast of 5 s, stopped after 0.5 s, then end
//   device_probe closed-window send|map  on a connection of its own, send an event to a
//                              window already closed, or map it, then end; the server's
//                              error is read only once the device has shut SDL down, as
//                              that of SDL's own wakeup of its closed window is
#include <SDL.h>
#include <X11/Xlib.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "screen/device.h"

namespace {

// Neighbouring pixels all differ, so any blending of two pixels in the window shows.
std::vector<uint8_t> pattern_attributes() {
    std::vector<uint8_t> attributes(static_cast<size_t>(screen::screen_width) *
                                    screen::screen_height);
    for (int y = 0; y < screen::screen_height; ++y) {
        for (int x = 0; x < screen::screen_width; ++x) {
            attributes[static_cast<size_t>(y) * screen::screen_width + x] =
                static_cast<uint8_t>((x + 2 * y + x / 16) & 15);
        }
    }
    return attributes;
}

std::array<screen::Rgb, 16> pattern_palette() {
    std::array<screen::Rgb, 16> palette;
    for (int i = 0; i < 16; ++i) {
        const int value = i == 6 ? 20 : (i < 8 ? i : i + 48);
        auto component = [value](int high, int low) {
            return static_cast<uint8_t>(170 * ((value >> high) & 1) + 85 * ((value >> low) & 1));
        };
        palette[i] = {component(2, 5), component(1, 4), component(0, 3)};
    }
    palette[0] = {0, 0, 255};  // as the trainer sets it: no black inside the picture
    return palette;
}

// A few rows and a pixel of the pattern changed: the first and the last row, a band, a
// row alone.
std::vector<uint8_t> changed_attributes() {
    std::vector<uint8_t> attributes = pattern_attributes();
    auto change = [&](int x, int y) {
        uint8_t& a = attributes[static_cast<size_t>(y) * screen::screen_width + x];
        a = static_cast<uint8_t>((a + 5) & 15);
    };
    for (const int y : {0, 205, 349}) {
        for (int x = 0; x < screen::screen_width; ++x) change(x, y);
    }
    for (int y = 100; y < 120; ++y) {
        for (int x = 200; x < 440; ++x) change(x, y);
    }
    change(320, 175);
    return attributes;
}

void say(const char* word) {
    std::printf("%s\n", word);
    std::fflush(stdout);
}

// What a lost device would leave: the window's picture gone.
void spoil_window() {
    SDL_Window* window = SDL_GetWindowFromID(1);
    SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
    if (!renderer) return;
    SDL_SetRenderDrawColor(renderer, 255, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
}

void wait_for_key(screen::Device& device) {
    while (device.next_key().empty()) {
    }
}

// As the program waits for its tone: the device is handed the moment the wait ends.
void wait(screen::Device& device, double seconds) {
    const double until = device.monotonic_seconds() + seconds;
    while (device.monotonic_seconds() < until) device.idle(screen::Idle::tone_ending, until);
}

Display* late_error_display = nullptr;

void read_late_error() { XSync(late_error_display, False); }

// A request about a window that is gone, whose error the server sends back after the end.
void ask_about_closed_window(bool send) {
    late_error_display = XOpenDisplay(nullptr);
    if (!late_error_display) return;
    Display* d = late_error_display;
    const Window window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
    XDestroyWindow(d, window);
    if (send) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.format = 32;
        XSendEvent(d, window, False, NoEventMask, &event);
    } else {
        XMapWindow(d, window);
    }
    XFlush(d);
    std::atexit(&read_late_error);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    std::string error;
    screen::Device* device = screen::open_platform_device({}, error);
    if (!device) {
        std::fprintf(stderr, "device_probe: %s\n", error.c_str());
        return 1;
    }
    const std::vector<uint8_t> attributes = pattern_attributes();
    const std::vector<uint8_t> changed = changed_attributes();
    device->present({(mode == "changed-fresh" ? changed : attributes).data(), pattern_palette()});

    if (mode == "keys" && argc > 2) {
        for (int left = std::atoi(argv[2]); left > 0;) {
            const std::string key = device->next_key();
            if (key.empty()) continue;
            for (unsigned char c : key) std::printf("%02x", c);
            std::printf("\n");
            std::fflush(stdout);
            --left;
        }
    } else if (mode == "pattern") {
        say("shown");
        for (;;) device->next_key();
    } else if (mode == "changed" || mode == "changed-fresh") {
        device->present({changed.data(), pattern_palette()});
        say("shown");
        for (;;) device->next_key();
    } else if (mode == "reset" && argc > 2) {
        spoil_window();
        SDL_Event event{};
        event.type =
            std::string(argv[2]) == "device" ? SDL_RENDER_DEVICE_RESET : SDL_RENDER_TARGETS_RESET;
        SDL_PushEvent(&event);
        device->next_key();
        say("reset");
        wait_for_key(*device);
        device->present({changed.data(), pattern_palette()});
        say("shown");
        for (;;) device->next_key();
    } else if (mode == "idle") {
        for (;;) {
            device->idle(screen::Idle::polling, 0);
            device->hundredths_of_day();
        }
    } else if (mode == "tone" && argc > 3) {
        const double seconds = std::atof(argv[3]);
        device->start_tone(std::atoi(argv[2]), seconds);
        wait(*device, seconds + 0.5);
    } else if (mode == "tone-key-tone" && argc > 2) {
        const double tone_seconds = 66 * 2048.0 / 1193182;
        device->start_tone(900, tone_seconds);
        wait(*device, tone_seconds);
        const double until = device->monotonic_seconds() + std::atof(argv[2]);
        while (device->monotonic_seconds() < until) device->next_key();
        device->start_tone(900, tone_seconds);
        wait(*device, tone_seconds + 0.5);
    } else if (mode == "bells") {
        device->bell();
        device->bell();
        wait(*device, 0.8);
    } else if (mode == "bell-cut") {
        device->bell();
        wait(*device, 0.03);
        device->start_tone(900, 0.1133);
        wait(*device, 0.6);
    } else if (mode == "signal") {
        using Kind = screen::SignalStep::Kind;
        const screen::SignalStep steps[] = {{Kind::gap, 0.2},
                                            {Kind::whistle, 1.0, 300},
                                            {Kind::gap, 0.5},
                                            {Kind::bell, 0.1, 1300},
                                            {Kind::gap, 0.9}};
        device->start_tone(900, 66 * 2048.0 / 1193182);
        device->play_signal(steps);
        const double until = device->monotonic_seconds() + 3;
        while (device->monotonic_seconds() < until) device->next_key();
    } else if (mode == "signal-stop") {
        const screen::SignalStep blast{screen::SignalStep::Kind::whistle, 5.0, 300};
        device->play_signal({&blast, 1});
        wait(*device, 0.5);
        device->stop_signal();
        wait(*device, 0.5);
    } else if (mode == "closed-window" && argc > 2) {
        ask_about_closed_window(std::string(argv[2]) == "send");
    } else {
        device->finish(2, "device_probe: unknown mode");
    }
    device->finish(0, {});
}
