// The random sequence and its seeding, and the clock's seconds of the day.
#include <gtest/gtest.h>

#include "tests/support/screen_fixture.h"

namespace {

class ClockRandomTest : public testing_support::ScreenTest {};

TEST_F(ClockRandomTest, RandomNumbersAndSeeding) {
    EXPECT_FLOAT_EQ(screen::random_unit(), 11837123.0f / 16777216.0f);
    EXPECT_NEAR(11837123.0 / 16777216.0, 0.7055475, 1e-7);

    // Seeding sets the upper two bytes only: same seed after different histories differs.
    screen::install_device(device);
    screen::seed_random(43200.5);
    const float first = screen::random_unit();
    screen::install_device(device);
    screen::random_unit();
    screen::seed_random(43200.5);
    const float second = screen::random_unit();
    EXPECT_NE(first, second);
    // ... while the same history gives the same draw.
    screen::install_device(device);
    screen::seed_random(43200.5);
    EXPECT_EQ(screen::random_unit(), first);
}

TEST(ClockTest, SecondsOfTheDayInHundredthsAndMidnight) {
    screen::ScriptedDevice::Options options;
    options.start_hundredths = 8640000 - 3;  // 23:59:59.97
    screen::ScriptedDevice device(options);
    screen::install_device(device);
    const float before = screen::clock_seconds();
    EXPECT_NEAR(before, 86399.97f, 0.01f);
    float after = before;
    while (after >= before) after = screen::clock_seconds();
    EXPECT_LT(after, 0.05f);
}

}  // namespace
