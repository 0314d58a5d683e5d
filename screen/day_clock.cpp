#include "screen/day_clock.h"

#include <algorithm>
#include <cmath>

namespace screen {

int32_t hundredths_at_tick(double seconds_since_midnight) {
    const double tick = std::floor(seconds_since_midnight / clock_tick_seconds);
    const auto hundredths = static_cast<int32_t>(std::floor(tick * clock_tick_seconds * 100.0));
    return hundredths < 0 ? 0 : hundredths;
}

int ms_until_next_change(double seconds_since_midnight, double tone_seconds_left) {
    constexpr double tone_end_margin = 0.001;
    const double now = seconds_since_midnight;
    // The day's last tick is cut short by midnight, where the clock starts again at zero.
    double next = (std::floor(now / clock_tick_seconds) + 1) * clock_tick_seconds;
    if (next > 86400) next = 86400;
    double wait = next - now;
    const double tone_end = tone_seconds_left + tone_end_margin;
    if (tone_seconds_left > 0 && tone_end < wait) wait = tone_end;
    const int ms = static_cast<int>(std::ceil(wait * 1000));
    return ms < 1 ? 1 : ms;
}

int32_t DayClockReadings::read(double seconds_since_midnight) {
    last_tick_ = std::floor(seconds_since_midnight / clock_tick_seconds);
    return hundredths_at_tick(seconds_since_midnight);
}

int DayClockReadings::ms_to_sleep(Idle idle, double seconds_since_midnight,
                                  double tone_seconds_left) const {
    if (idle == Idle::reading) return 0;
    // The program counts the tone from a moment after the back end did: for the moment its
    // count runs on, it sleeps a millisecond, not until the next tick.
    if (idle == Idle::tone_ending && tone_seconds_left <= 0) return 1;
    if (idle == Idle::polling &&
        std::floor(seconds_since_midnight / clock_tick_seconds) != last_tick_) {
        return 0;
    }
    return ms_until_next_change(seconds_since_midnight, tone_seconds_left);
}

}  // namespace screen
