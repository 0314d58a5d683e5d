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
// first (`tone_seconds_left` <= 0: none sounds). Whole milliseconds, at least one.
int ms_until_next_change(double seconds_since_midnight, double tone_seconds_left);

// What the program does when it lets its back end idle, and so how long the back end may sleep.
enum class Idle {
    reading,      // it reads the clock between other work: the back end returns at once
    polling,      // it has read the same time twice and done nothing else since: it polls
    tone_ending,  // it waits for the sounding tone to end
};

// A back end's time of day as the program reads it, in ticks, and how long the back end may
// sleep at an idle without the program seeing any change late.
class DayClockReadings {
public:
    // The time the program reads at `seconds_since_midnight`.
    int32_t read(double seconds_since_midnight);
    // Milliseconds (0: none) by ms_until_next_change, `tone_seconds_left` counted from the
    // program's own end of the tone. A program that polls sleeps only while the clock still
    // shows what it read last: once the clock moved on, it must see that now. One that waits
    // for the tone goes on at once once the tone is over.
    int ms_to_sleep(Idle idle, double seconds_since_midnight, double tone_seconds_left) const;

private:
    double last_tick_ = -1;  // the tick of the last reading, counted from midnight
};

}  // namespace screen
