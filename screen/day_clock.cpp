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
    double wait =
        std::min((std::floor(now / clock_tick_seconds) + 1) * clock_tick_seconds, 86400.0) - now;
    if (tone_seconds_left > 0) wait = std::min(wait, tone_seconds_left + tone_end_margin);
    return std::max(1, static_cast<int>(std::ceil(wait * 1000)));
}

}  // namespace screen
