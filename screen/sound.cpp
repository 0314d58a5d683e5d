// Tones and the bell. Lengths are counted in periods of the speaker timer, and the wait for a
// sounding tone is timed here, so every back end sounds and waits alike.
#include <algorithm>
#include <cmath>

#include "screen/core.h"

namespace screen {
namespace core {
namespace {

constexpr double timer_period_seconds = 2048.0 / 1193182.0;
constexpr double longest_tone_periods = 65535;

double tone_ends_at = 0;  // monotonic seconds

}  // namespace

void reset_sound() { tone_ends_at = 0; }

void wait_for_tone() {
    present_if_changed();
    while (device().monotonic_seconds() < tone_ends_at) device().idle();
}

}  // namespace core

void play_tone(int16_t frequency, float length) {
    if (!(length >= 0 && length < 65535.5f) || (frequency < 37 && frequency != 0)) {
        core::illegal_call();
    }
    if (length == 0) {
        core::device().stop_tone();
        core::tone_ends_at = core::device().monotonic_seconds();
        return;
    }
    core::wait_for_tone();
    const float ticks = std::nearbyint(22.0f * length);
    const double periods = std::min(std::floor(1.5 * ticks), core::longest_tone_periods);
    if (periods <= 0) return;
    const double seconds = periods * core::timer_period_seconds;
    core::device().start_tone(frequency, seconds);
    core::tone_ends_at = core::device().monotonic_seconds() + seconds;
}

void beep() {
    core::wait_for_tone();
    core::device().bell();
}

}  // namespace screen
