#include "screen/day_clock.h"

#include <gtest/gtest.h>

namespace {

using screen::clock_tick_seconds;
using screen::hundredths_at_tick;
using screen::ms_until_next_change;

TEST(DayClock, AdvancesInTicksOfAboutAnEighteenthOfASecond) {
    EXPECT_EQ(hundredths_at_tick(0.0), 0);
    EXPECT_EQ(hundredths_at_tick(0.05), 0);  // still the first tick
    EXPECT_EQ(hundredths_at_tick(clock_tick_seconds), 5);
    EXPECT_EQ(hundredths_at_tick(2 * clock_tick_seconds + 0.01), 10);
    // 18.2 ticks a second: one minute holds 1092 of them.
    EXPECT_EQ(hundredths_at_tick(60.0), static_cast<int>(1092 * clock_tick_seconds * 100));
}

TEST(DayClock, StaysBeforeMidnightAndStartsAgainAtZero) {
    const int last = hundredths_at_tick(86400.0 - 1e-6);
    EXPECT_LT(last, 8640000);
    EXPECT_GT(last, 8639000);
    EXPECT_LT(hundredths_at_tick(0.001), last);
}

// A back end sleeps at a clock reading until the next tick or the tone's end, never past
// either and never not at all.
TEST(DayClock, SleepEndsAtTheNextTickOrTheTonesEnd) {
    const double tick = clock_tick_seconds;
    const struct {
        double now, tone_left;
        int ms;
    } cases[] = {
        {100 * tick, 0, 55},           // a whole tick: 54.9 ms
        {100 * tick + 0.0300, 0, 25},  // 24.9 ms of it left
        {101 * tick - 0.0002, 0, 1},   // a moment before the tick: at least 1 ms
        {100 * tick, 0.0100, 10},      // the tone ends first
        {100 * tick, 0.0100001, 11},   // to the first whole millisecond after its end
        {100 * tick, 0.2, 55},         // the tick comes first
        {100 * tick, -0.5, 55},        // no tone sounds
        {86400.0 - 0.0100, 0, 10},     // the last tick of the day ends at midnight
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ms_until_next_change(c.now, c.tone_left), c.ms) << c.now << " " << c.tone_left;
    }
}

// A back end sleeps only where the program cannot tell: not at a reading between other
// work, and not while the clock shows a tick the program has not read yet.
TEST(DayClock, SleepsOnlyWhileThePollingProgramCouldSeeNothingNew) {
    using screen::Idle;
    const double tick = clock_tick_seconds;
    screen::DayClockReadings clock;
    clock.read(100 * tick + 0.010);
    const struct {
        Idle idle;
        double now, tone_left;
        int ms;
    } cases[] = {
        {Idle::reading, 100 * tick + 0.010, 0, 0},
        {Idle::polling, 100 * tick + 0.010, 0, 45},           // the rest of the tick read last
        {Idle::polling, 100 * tick + 0.010, 0.0050, 5},       // the tone ends first
        {Idle::polling, 101 * tick + 0.0001, 0, 0},           // the next tick, not read yet
        {Idle::tone_ending, 101 * tick + 0.0001, 0.0050, 5},  // the tone's end is what counts
        {Idle::tone_ending, 100 * tick + 0.010, 0.0600, 45},  // unless the tick comes first
        {Idle::tone_ending, 100 * tick + 0.010, -1e-6, 0},    // just over: the program goes on
    };
    for (const auto& c : cases) {
        EXPECT_EQ(clock.ms_to_sleep(c.idle, c.now, c.tone_left), c.ms)
            << static_cast<int>(c.idle) << " " << c.now;
    }
}

}  // namespace
