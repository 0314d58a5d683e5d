#include "screen/day_clock.h"

#include <cmath>

namespace screen {

int32_t hundredths_at_tick(double seconds_since_midnight) {
    const double tick = std::floor(seconds_since_midnight / clock_tick_seconds);
    const auto hundredths = static_cast<int32_t>(std::floor(tick * clock_tick_seconds * 100.0));
    return hundredths < 0 ? 0 : hundredths;
}

}  // namespace screen
