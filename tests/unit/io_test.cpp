// Keyboard, tones and bell, clock, random numbers and the run-time error.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/run.h"
#include "tests/support/screen_fixture.h"

namespace {

using screen::RecordedSound;

class IoTest : public testing_support::ScreenTest {};

TEST_F(IoTest, KeysComeInOrderAndFunctionKeyTenTypesItsText) {
    screen::set_function_key(10, "system\r");
    device.add_key(0, "7");
    device.add_key(0, std::string("\0\x44", 2));  // F10
    device.add_key(0, std::string("\0\x48", 2));  // cursor up
    device.add_key(0, std::string("\0\x3b", 2));  // F1, no text assigned
    device.add_key(0, "\x1b");
    std::vector<std::string> keys;
    for (int i = 0; i < 11; ++i) keys.push_back(screen::poll_key());
    const std::vector<std::string> expected = {"7",
                                               "s",
                                               "y",
                                               "s",
                                               "t",
                                               "e",
                                               "m",
                                               "\r",
                                               std::string("\0\x48", 2),
                                               std::string("\0\x3b", 2),
                                               "\x1b"};
    EXPECT_EQ(keys, expected);
    EXPECT_EQ(device.keys_waiting(), 0u);
}

TEST_F(IoTest, APollWithoutAKeyReturnsEmptyAndAKeyAfterItsTime) {
    device.add_key(1.0, "a");
    EXPECT_EQ(screen::poll_key(), "");
    std::string key;
    int polls = 1;
    while ((key = screen::poll_key()).empty()) ++polls;
    EXPECT_EQ(key, "a");
    EXPECT_GE(device.now(), 1.0);
    EXPECT_GT(polls, 10);
}

TEST_F(IoTest, FunctionKeyTextIsCutToFifteenCharacters) {
    screen::set_function_key(3, "abcdefghijklmnopqrst");
    device.add_key(0, std::string("\0\x3d", 2));  // F3
    std::string typed;
    for (int i = 0; i < 15; ++i) typed += screen::poll_key();
    EXPECT_EQ(typed, "abcdefghijklmno");
    EXPECT_THROW(screen::poll_key(), screen::ScriptDry);
}

TEST_F(IoTest, ToneLengthsCountTimerPeriods) {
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

TEST_F(IoTest, ToneOfLengthZeroStopsTheSoundingTone) {
    screen::play_tone(440, 18.2f);
    const double started = device.now();
    screen::play_tone(440, 0);
    EXPECT_EQ(device.now(), started);
    EXPECT_EQ(device.sounds()[0].length, 0);
    screen::beep();
    EXPECT_EQ(device.sounds()[1].start, started);
}

TEST_F(IoTest, RandomNumbersAndSeeding) {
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

TEST(RuntimeErrorTest, CallsOutsideTheirRangeEndTheProgramWithTheMessage) {
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"locate row 0", [] { screen::locate(0, 1); }},
        {"locate row 26", [] { screen::locate(26, 1); }},
        {"locate column 81", [] { screen::locate(1, 81); }},
        {"foreground 16", [] { screen::set_colour(16); }},
        {"background 64", [] { screen::set_colour(1, 64); }},
        {"negative radius",
         [] {
             screen::draw_circle({10, 10}, -1, 3);
         }},
        {"line kind 3",
         [] {
             screen::draw_line({0, 0}, {1, 1}, 1, screen::LineKind{3});
         }},
        {"tone below 37 Hz", [] { screen::play_tone(36, 1); }},
        {"negative tone length", [] { screen::play_tone(440, -1); }},
        {"tone too long", [] { screen::play_tone(440, 65535.5f); }},
        {"first code of empty text", [] { screen::first_code(""); }},
        {"character 256", [] { screen::one_char(256); }},
        {"function key 11", [] { screen::set_function_key(11, "x"); }},
        {"unknown path command", [] { screen::draw_path("r5x3"); }},
        {"whistle below 37 Hz",
         [] {
             const screen::SignalStep step{screen::SignalStep::Kind::whistle, 1, 36};
             screen::play_signal({&step, 1});
         }},
        {"stroke without a pitch",
         [] {
             const screen::SignalStep step{screen::SignalStep::Kind::bell, 0.2};
             screen::play_signal({&step, 1});
         }},
        {"negative step",
         [] {
             const screen::SignalStep step{screen::SignalStep::Kind::gap, -0.5};
             screen::play_signal({&step, 1});
         }},
        {"signal over a minute",
         [] {
             const screen::SignalStep steps[] = {{screen::SignalStep::Kind::gap, 40},
                                                 {screen::SignalStep::Kind::gap, 40}};
             screen::play_signal(steps);
         }},
    };
    for (const auto& [what, call] : calls) {
        screen::ScriptedDevice device;
        const auto end = testing_support::run_on(device, [&call = call] {
            screen::set_graphics_mode(9);
            call();
        });
        EXPECT_TRUE(end.ended) << what;
        EXPECT_EQ(end.exit_code, 1) << what;
        EXPECT_EQ(end.message, "Unzul\x84ssiger Funktionsaufruf") << what;
    }
    // Inside the range: nothing happens to the run.
    screen::ScriptedDevice device;
    const auto end = testing_support::run_on(device, [] {
        screen::set_graphics_mode(9);
        screen::locate(25, 80);
        screen::play_tone(0, 1);
        screen::play_tone(37, 0.5f);
    });
    EXPECT_FALSE(end.ended);
}

TEST(EndProgramTest, EndsWithExitCodeZeroAndStopsTheTone) {
    screen::ScriptedDevice device;
    const auto end = testing_support::run_on(device, [] {
        screen::play_tone(440, 100);
        screen::end_program();
    });
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.exit_code, 0);
    EXPECT_TRUE(end.message.empty());
    EXPECT_EQ(device.sounds()[0].length, 0);
}

}  // namespace
