// The pace of the pauses on a clock that advances in ticks of about an eighteenth of a second,
// as the program's own back ends report the time of day, both on a clock read a millisecond
// apart and with the back ends' sleep while the program polls.
#include <gtest/gtest.h>

#include "screen/day_clock.h"
#include "screen/screen.h"
#include "screen/scripted/scripted_device.h"
#include "tests/program/question_support.h"
#include "tests/support/run.h"
#include "trainer/state.h"
#include "trainer/trainer.h"

namespace {

using screen::clock_tick_seconds;

class ClockPace : public ::testing::TestWithParam<bool> {
protected:
    screen::ScriptedDevice::Options ticking(int32_t start_hundredths) const {
        screen::ScriptedDevice::Options options;
        options.start_hundredths = start_hundredths;
        options.ticking_clock = true;
        options.sleeping_idle = GetParam();
        return options;
    }
};

INSTANTIATE_TEST_SUITE_P(Idle, ClockPace, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sleeping" : "Stepping"; });

TEST_P(ClockPace, AShortPauseLastsOneTick) {
    screen::ScriptedDevice device(ticking(12 * 360000));
    double lasted = 0;
    testing_support::run_on(device, [&] {
        trainer::start_up();
        trainer::pause_for(0.02f);  // ends at the next tick, wherever in a tick it starts
        const double start = device.now();
        trainer::pause_for(0.02f);  // starts just after a tick: lasts all of the next
        lasted = device.now() - start;
    });
    EXPECT_NEAR(lasted, clock_tick_seconds, 0.002);
}

TEST_P(ClockPace, TheVesselListTakesOneTickALine) {
    question_tests::WatchedDevice device(ticking(12 * 360000));
    double started = 0;
    const auto run = question_tests::run_question(
        device, 1,
        [&] {
            trainer::pause_for(0.02f);  // the list starts just after a tick
            started = device.now();
            return trainer::ask_vessel_question();
        },
        {});
    ASSERT_EQ(run.outcome, question_tests::Outcome::waiting);
    EXPECT_NEAR(run.end.at - started, 10 * clock_tick_seconds, 0.005);
}

TEST_P(ClockPace, MidnightStillWrapsToZero) {
    screen::ScriptedDevice device(ticking(8640000 - 10));
    float before = 0;
    float after = 0;
    double lasted = 0;
    testing_support::run_on(device, [&] {
        trainer::start_up();
        before = screen::clock_seconds();
        const double start = device.now();
        trainer::pause_for(0.5f);
        lasted = device.now() - start;
        after = screen::clock_seconds();
    });
    EXPECT_GT(before, 86399.8f);
    EXPECT_LT(after, 1.0f);
    // Nine ticks: the first reading at least 0.5 s after the start.
    EXPECT_NEAR(lasted, 0.5, clock_tick_seconds + 0.002);
}

}  // namespace
