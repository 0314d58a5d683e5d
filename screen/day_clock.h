// The time of day as the program expects its clock to run: in ticks of 65536/1193182 s
// (about 18.2 a second), the pace its pauses and build-ups were made for.
#pragma once

#include <cstdint>

namespace screen {

constexpr double clock_tick_seconds = 65536.0 / 1193182.0;

// Hundredths of a second since midnight (0 to 8639999) at the start of the tick in which
// `seconds_since_midnight` (0 up to 86400) lies.
int32_t hundredths_at_tick(double seconds_since_midnight);

// How long a back end may sleep at a clock reading without the program seeing any change
// late: until the clock's next tick, or until the sounding tone has ended if that comes
// first (`tone_seconds_left` <= 0: none sounds). Whole milliseconds, at least one; the tone's
// end is given a millisecond more, so that the program's own count, taken a moment after the
// device's, has ended too when it looks.
int ms_until_next_change(double seconds_since_midnight, double tone_seconds_left);

}  // namespace screen
