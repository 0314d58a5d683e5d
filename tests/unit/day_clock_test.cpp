#include "screen/day_clock.h"

#include <gtest/gtest.h>

namespace {

using screen::clock_tick_seconds;
using screen::hundredths_at_tick;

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

}  // namespace
