// The browser back end: a canvas that holds the 640x350 picture 1:1, the page's key events,
// WebAudio and the browser's clocks. The program's loops block; this device gives the browser
// its turn inside them, so the tab stays responsive while the program waits. What crosses to
// the page goes through page_bridge.h.
//
// Supports: the picture, only the rows that changed, for the page to enlarge; keys from the
//   keyboard and from the page's key strip, by KeyboardEvent.key, auto-repeat included;
//   tones, the bell and fog signals on WebAudio, once the user's first key or tap allows
//   audio; the time of day finer than a millisecond; named texts in the page's local
//   storage; the offered choices, which become the touch strip and the screen-reader line;
//   the edition the page's address chose, and the program's options, which the page offers
//   as its switches and sets from them and from its address.
// Ignores: the exit code (a page has none: its closing line says how the program ended);
//   Ctrl, Alt and Meta combinations, F5, F11 and F12, which stay the browser's; sound before
//   the first key or tap, and where the browser has no WebAudio (the timing stays); the
//   program's icons and command line (the page has its own icons and no command line).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "screen/device.h"
#include "screen/frame_pixels.h"
#include "screen/key_buffer.h"
#include "screen/web/web_speaker.h"

namespace screen::web {

class WebDevice final : public Device {
public:
    // Hooks the canvas, the key events and the audio of the page up to this device, and hands
    // the program's options to the page, which offers them and says which are set.
    void open(std::span<const ProgramOption> options);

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
    // In the page's local storage, which throws when the browser blocks it or it is full:
    // then nothing is kept and the program goes on.
    NamedText read_named_text(std::string_view name) override;
    Keeping keep_named_text(std::string_view name, std::string_view text) override;
    Keeping move_named_text(std::string_view name, std::string_view new_name) override;
    Keeping remove_named_text(std::string_view name) override;
    std::vector<std::string> named_text_names() override;
    void offer_choices(const Choices& choices) override;
    // The edition the page's address asks for, and the options the page set.
    StartOptions start_options() const override;
    [[noreturn]] void finish(int exit_code, std::string_view message) override;

    // A key event of the page (KeyboardEvent.key, UTF-8), an auto-repeat if `repeat`; true
    // if it is one of the program's keys, kept or, while the buffer is full, dropped.
    bool take_key(std::string_view key_name, bool repeat);

private:
    // How long idle() sleeps; apart from it, so that only the sleep itself is made able to wait.
    [[gnu::noinline]] int ms_to_sleep(Idle idle, double tone_ends_at);

    // Keys in the order they were typed; the program takes them one by one, never all.
    KeyBuffer keys_;
    StartOptions start_;
    WebSpeaker speaker_;
    DayClockReadings clock_;
    // The picture as the canvas holds it.
    ShownPicture picture_{PixelLayout::rgba_bytes};
};

}  // namespace screen::web
