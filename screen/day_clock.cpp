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
    const double now = seconds_since_midnight;
    // The day's last tick is cut short by midnight, where the clock starts again at zero.
    double next = (std::floor(now / clock_tick_seconds) + 1) * clock_tick_seconds;
    if (next > 86400) next = 86400;
    double wait = next - now;
    if (tone_seconds_left > 0 && tone_seconds_left < wait) wait = tone_seconds_left;
    const int ms = static_cast<int>(std::ceil(wait * 1000));
    return ms < 1 ? 1 : ms;
}

int32_t DayClockReadings::read(double seconds_since_midnight) {
    last_tick_ = std::floor(seconds_since_midnight / clock_tick_seconds);
    return hundredths_at_tick(seconds_since_midnight);
}

int DayClockReadings::ms_to_sleep(Idle idle, double seconds_since_midnight,
                                  double tone_seconds_left) const {
    // Nothing to sleep for: a reading between other work, or a wait for a tone just over.
    if (idle == Idle::reading || (idle == Idle::tone_ending && tone_seconds_left <= 0)) return 0;
    if (idle == Idle::polling &&
        std::floor(seconds_since_midnight / clock_tick_seconds) != last_tick_) {
        return 0;
    }
    return ms_until_next_change(seconds_since_midnight, tone_seconds_left);
}

}  // namespace screen
