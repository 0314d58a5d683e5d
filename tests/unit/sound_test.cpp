// Tone lengths in timer periods, tones and bells waiting for the tone before them.
#include <gtest/gtest.h>

#include "tests/support/screen_fixture.h"

namespace {

using screen::RecordedSound;

class SoundTest : public testing_support::ScreenTest {};

TEST_F(SoundTest, ToneLengthsCountTimerPeriods) {
    const double period = 2048.0 / 1193182.0;
    screen::play_tone(900, 2.0f);
    screen::play_tone(165, 8.0f);
    screen::beep();
    screen::beep();
    const auto& sounds = device.sounds();
    ASSERT_EQ(sounds.size(), 4u);
    EXPECT_EQ(sounds[0].frequency, 900);
    EXPECT_NEAR(sounds[0].length, 66 * period, 1e-9);
    EXPECT_EQ(sounds[1].frequency, 165);
    EXPECT_NEAR(sounds[1].length, 264 * period, 1e-9);
    // The second tone waits until the first has ended, the bell until the second has.
    EXPECT_GE(sounds[1].start, sounds[0].start + sounds[0].length);
    EXPECT_LT(sounds[1].start, sounds[0].start + sounds[0].length + 0.002);
    EXPECT_EQ(sounds[2].kind, RecordedSound::Kind::bell);
    EXPECT_GE(sounds[2].start, sounds[1].start + sounds[1].length);
    // A bell does not hold the program up.
    EXPECT_EQ(sounds[3].start, sounds[2].start);
}

// On a back end that sleeps while the program waits, as the program's own do, the wait for a
// tone sleeps until the tone's end as the program counts it, and not a millisecond longer.
TEST(ToneWaitTest, EndsWithinAMillisecondOfTheTonesEnd) {
    screen::ScriptedDevice::Options options;
    options.ticking_clock = true;
    options.sleeping_idle = true;
    for (const float length : {2.0f, 8.0f, 0.75f}) {
        screen::ScriptedDevice device(options);
        screen::install_device(device);
        screen::play_tone(900, length);
        screen::play_tone(165, 1.0f);
        const auto& sounds = device.sounds();
        ASSERT_EQ(sounds.size(), 2u) << length;
        const double end = sounds[0].start + sounds[0].length;
        EXPECT_GE(sounds[1].start, end) << length;
        EXPECT_LT(sounds[1].start, end + 0.001) << length;
    }
}

TEST(ToneLengthTest, LengthsRoundToTicksAndStopAtTheLongestTone) {
    const double period = 2048.0 / 1193182.0;
    const struct {
        float length;
        int periods;  // 0: nothing sounds
    } cases[] = {{1.0f, 33}, {0.75f, 24}, {0.25f, 9}, {0.02f, 0}, {65535.0f, 65535}};
    for (const auto& c : cases) {
        screen::ScriptedDevice device;
        screen::install_device(device);
        screen::play_tone(440, c.length);
        if (c.periods == 0) {
            EXPECT_TRUE(device.sounds().empty()) << c.length;
            continue;
        }
        ASSERT_EQ(device.sounds().size(), 1u) << c.length;
        EXPECT_NEAR(device.sounds()[0].length, c.periods * period, 1e-9) << c.length;
    }
}

TEST_F(SoundTest, ToneOfLengthZeroStopsTheSoundingTone) {
    screen::play_tone(440, 18.2f);
    const double started = device.now();
    screen::play_tone(440, 0);
    EXPECT_EQ(device.now(), started);
    EXPECT_EQ(device.sounds()[0].length, 0);
    screen::beep();
    EXPECT_EQ(device.sounds()[1].start, started);
}

}  // namespace
