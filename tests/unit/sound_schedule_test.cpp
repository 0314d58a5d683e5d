// The starts of sounds on a speaker that schedules each one on its own clock.
#include "screen/sound_schedule.h"

#include <gtest/gtest.h>

namespace {

using screen::SoundSchedule;
using screen::ToneGenerator;

TEST(SoundSchedule, TonesFollowBellsComeAfterAGapAndOnlyOneWaits) {
    const double bell = ToneGenerator::bell_seconds, gap = ToneGenerator::bell_gap_seconds;
    SoundSchedule schedule;
    EXPECT_EQ(schedule.tone(10, 0.2), 10);
    EXPECT_EQ(schedule.tone(10.1, 0.3), 10.2);  // asked before the first one ended
    EXPECT_EQ(schedule.bell(10.3), 10.5 + gap);
    EXPECT_EQ(schedule.bell(10.3), std::nullopt);                   // one waits already
    EXPECT_EQ(schedule.bell(10.5 + gap), 10.5 + gap + bell + gap);  // the first one started
    EXPECT_FALSE(schedule.silent(10.6));
    // A tone cuts the bells, so the next bell no longer waits behind them.
    EXPECT_EQ(schedule.tone(10.6, 0.1), 10.6);
    EXPECT_EQ(schedule.bell(10.65), 10.7 + gap);
    EXPECT_TRUE(schedule.silent(10.7 + gap + bell));
    schedule.stop(11);
    EXPECT_EQ(schedule.bell(11), 11);
}

}  // namespace
