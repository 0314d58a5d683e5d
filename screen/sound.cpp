// Tones, the bell and signals. Lengths are counted in periods of the speaker timer, and the
// wait for a sounding tone is timed here, so every back end sounds and waits alike.
#include <algorithm>
#include <cmath>

#include "screen/core.h"

namespace screen {
namespace core {
namespace {

constexpr double timer_period_seconds = 2048.0 / 1193182.0;
constexpr double longest_tone_periods = 65535;

// Bounds what a back end renders ahead for one signal.
constexpr double longest_signal_seconds = 60;

// The one count of the tone's end: the device is handed it at every idle.
double tone_end = 0;  // monotonic seconds
// A signal was handed to the device and may still sound; until one is, the device never
// hears of signals at all.
bool signal_started = false;

}  // namespace

void reset_sound() {
    tone_end = 0;
    signal_started = false;
}

void stop_signal_if_any() {
    if (!signal_started) return;
    signal_started = false;
    device().stop_signal();
}

void wait_for_tone() {
    present_if_changed();
    while (device().monotonic_seconds() < tone_end) device().idle(Idle::tone_ending, tone_end);
}

double tone_ends_at() { return tone_end; }

}  // namespace core

void play_tone(int16_t frequency, float length) {
    core::clock_not_polled();
    if (!(length >= 0 && length < 65535.5f) || (frequency < 37 && frequency != 0)) {
        core::illegal_call();
    }
    core::stop_signal_if_any();
    if (length == 0) {
        core::device().stop_tone();
        core::tone_end = core::device().monotonic_seconds();
        return;
    }
    core::wait_for_tone();
    const float ticks = std::nearbyint(22.0f * length);
    const double periods = std::min(std::floor(1.5 * ticks), core::longest_tone_periods);
    if (periods <= 0) return;
    const double seconds = periods * core::timer_period_seconds;
    core::device().start_tone(frequency, seconds);
    core::tone_end = core::device().monotonic_seconds() + seconds;
}

void beep() {
    core::clock_not_polled();
    core::stop_signal_if_any();
    core::wait_for_tone();
    core::device().bell();
}

void play_signal(std::span<const SignalStep> steps) {
    double total = 0;
    for (const SignalStep& step : steps) {
        const bool sounding = step.kind != SignalStep::Kind::gap;
        if (!(step.seconds >= 0 && step.seconds <= core::longest_signal_seconds) ||
            (sounding && (step.frequency < 37 || step.frequency > 32767))) {
            core::illegal_call();
        }
        total += step.seconds;
    }
    if (total > core::longest_signal_seconds) core::illegal_call();
    core::stop_signal_if_any();
    // No wait for the tone here: the device starts the signal once its tone has ended.
    core::device().play_signal(steps);
    core::signal_started = true;
}

void stop_signal() { core::stop_signal_if_any(); }

}  // namespace screen
