// Services called outside their range, and the end of the program.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/support/run.h"
#include "tests/support/screen_fixture.h"

namespace {

TEST(RuntimeErrorTest, CallsOutsideTheirRangeEndTheProgramWithTheMessage) {
    // Most rows sit just past an edge, such as row 26 of 25, column 81 of 80, or 36 Hz where 37 is
    // the lowest pitch.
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
             // The frequency is left out here, and a bell stroke is refused without one, while a
             // gap needs none.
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
             // Each gap of 40 seconds is under a minute, so it is their sum of 80 that is refused.
             const screen::SignalStep steps[] = {{screen::SignalStep::Kind::gap, 40},
                                                 {screen::SignalStep::Kind::gap, 40}};
             screen::play_signal(steps);
         }},
    };
    // A fresh device for each call keeps one ended run from affecting the next.
    for (const auto& [what, call] : calls) {
        screen::ScriptedDevice device;
        // The init capture gives the lambda an ordinary reference to the structured binding, which
        // some compilers do not let a lambda capture by name.
        const auto end = testing_support::run_on(device, [&call = call] {
            screen::set_graphics_mode(9);
            call();
        });
        EXPECT_TRUE(end.ended) << what;
        EXPECT_EQ(end.exit_code, 1) << what;
        // The byte \x84 is the a umlaut of code page 437. A hex escape runs on over any hex digits
        // after it, and here the s ends it.
        EXPECT_EQ(end.message, "Unzul\x84ssiger Funktionsaufruf") << what;
    }
    // Inside the range: nothing happens to the run.
    screen::ScriptedDevice device;
    const auto end = testing_support::run_on(device, [] {
        screen::set_graphics_mode(9);
        // Row 25 and column 80 are the last valid cell. Frequency 0 is accepted although it lies
        // below 37, and 37 itself is the lowest pitch.
        screen::locate(25, 80);
        screen::play_tone(0, 1);
        screen::play_tone(37, 0.5f);
    });
    EXPECT_FALSE(end.ended);
}

TEST(EndProgramTest, EndsWithExitCodeZeroAndStopsTheTone) {
    screen::ScriptedDevice device;
    const auto end = testing_support::run_on(device, [] {
        // Length 100 is about 5.5 seconds, and play_tone returns without waiting for them, so the
        // tone is still sounding when the program ends.
        screen::play_tone(440, 100);
        screen::end_program();
    });
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.exit_code, 0);
    EXPECT_TRUE(end.message.empty());
    // The recorded length is cut to 0 because no time passes on the scripted clock between the
    // tone's start and the end of the program.
    EXPECT_EQ(device.sounds()[0].length, 0);
}

}  // namespace
