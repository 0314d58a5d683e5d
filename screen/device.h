// What a back end provides to the screen services: it presents frames, delivers key events,
// keeps time and makes sound. All timing rules (pauses, tone lengths, waiting for a tone)
// live above it, so a back end with a virtual clock makes them deterministic.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screen/day_clock.h"
#include "screen/screen.h"

namespace screen {

// How long a key poll that finds no key waits for one: a waiting program sleeps in there.
constexpr int key_wait_ms = 100;

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

// One picture: an attribute per pixel, row by row, and the colour each attribute shows now.
struct Frame {
    const uint8_t* attributes;  // screen_width * screen_height
    std::array<Rgb, 16> palette;
};

// What the user asked for when starting the program: the edition, and the names of the
// program's options that are set.
struct StartOptions {
    Edition edition = Edition::german;
    std::vector<std::string> set;
};

class Device {
public:
    virtual ~Device() = default;

    // Shows the frame; called at a key poll or clock reading after anything changed.
    virtual void present(const Frame& frame) = 0;

    // The next key event as a key string (one byte, or 0 and a scan code), or "" when none
    // waits. When none waits the back end waits for one, key_wait_ms at the most (on the
    // desktop less when its sound device is due to rest sooner); a key ends the wait at once.
    virtual std::string next_key() = 0;

    // Called at every clock reading and while the program waits for a tone to end: lets the
    // back end take in its events and, unless the program does more than read the clock, give
    // up the processor until the reading can give something new or the tone ends
    // (DayClockReadings in day_clock.h); a key ends that sleep at once. A first reading must
    // not sleep: a pause measures from the time it gives. `tone_ends_at` is when the program
    // counts the sounding tone over, by monotonic_seconds (already past: none sounds); the
    // program keeps it, and a back end keeps no count of its own.
    virtual void idle(Idle idle, double tone_ends_at) = 0;

    // A clock that never goes back, in seconds; tone lengths are timed by it.
    virtual double monotonic_seconds() = 0;
    // The time of day in hundredths of a second since midnight (0 to 8639999).
    virtual int32_t hundredths_of_day() = 0;

    // A square wave of the given frequency (0: silence) for exactly the given length. Called
    // only once the previous tone's time is over; it cuts a sounding bell off.
    virtual void start_tone(int frequency, double seconds) = 0;
    virtual void stop_tone() = 0;
    // The console bell; it does not hold the caller up, and bells in a row queue.
    virtual void bell() = 0;
    // A signal of several steps, played without holding the caller up; it starts once the
    // tone or bell that sounds has ended and replaces a signal still sounding. Before a tone
    // or bell of the program, stop_signal comes first. A back end without signals stays
    // silent.
    virtual void play_signal(std::span<const SignalStep> steps) { (void)steps; }
    // Fades a sounding signal out and drops the rest of it.
    virtual void stop_signal() {}

    // The keys the program waits for next and what they mean; a back end without a touch
    // screen or a screen reader to serve may ignore them.
    virtual void offer_choices(const Choices& choices) { (void)choices; }

    // What the user asked for when starting the program.
    virtual StartOptions start_options() const { return {}; }

    // Small named texts kept between runs (screen::read_named_text and the services after it);
    // the names are checked before. A back end that keeps nothing leaves these as they are.
    virtual NamedText read_named_text(std::string_view name) {
        (void)name;
        return {Keeping::nowhere, {}};
    }
    virtual Keeping keep_named_text(std::string_view name, std::string_view text) {
        (void)name;
        (void)text;
        return Keeping::nowhere;
    }
    // Reads, changes and keeps with no other copy of the program in between, as far as the
    // back end can tell them apart; without that, the same as a read and a keep.
    virtual Keeping update_named_text(std::string_view name, NamedTextChange change,
                                      void* context) {
        const std::optional<std::string> changed = change(read_named_text(name), context);
        return changed ? keep_named_text(name, *changed) : Keeping::done;
    }
    virtual Keeping move_named_text(std::string_view name, std::string_view new_name) {
        (void)name;
        (void)new_name;
        return Keeping::nowhere;
    }
    virtual Keeping remove_named_text(std::string_view name) {
        (void)name;
        return Keeping::nowhere;
    }
    virtual std::vector<std::string> named_text_names() { return {}; }

    // Ends the program: sound stopped, display restored. A non-empty message (code page 437)
    // is a run-time error to report.
    [[noreturn]] virtual void finish(int exit_code, std::string_view message) = 0;
};

// The back end the services use; the caller keeps it alive. Installing one resets the
// services to their state at program start.
void install_device(Device& device);

// What the program hands its platform at start: the command line, which only the platform
// reads, the program's options, which the platform offers and reads from it, and the
// program's icon.
struct PlatformStart {
    int argc = 0;
    const char* const* argv = nullptr;
    std::span<const ProgramOption> options;
    const uint8_t* icon_rgba = nullptr;  // icon_size x icon_size pixels, rows from the top
    int icon_size = 0;
};

// The platform's own back end, for the program itself. An option that only asks about the
// program, or one the platform does not understand, is answered here and ends the process.
// On failure returns nullptr and sets `error` to one line for the user.
Device* open_platform_device(const PlatformStart& start, std::string& error);

}  // namespace screen
