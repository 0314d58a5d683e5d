// Whole turns of the program: the finished turn screen, the clearing for the next turn, the
// key a for another picture and keys typed ahead.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "screen/readback.h"
#include "tests/program/question_support.h"
#include "tests/support/picture.h"
#include "tests/support/right_answers.h"

namespace {

using question_tests::sound_letters;
using question_tests::WatchedDevice;
using testing_support::cells_blank;
using testing_support::shows;
using trainer::program;

// The keys of a turn answered right at once, up to the end-of-turn prompt.
std::string right_answers(int scenario) { return testing_support::right_answers(scenario).all(); }

// The first turn shows the scenario: the title's space bar and "without silhouette" typed at
// once, then the first turn's continue prompt and the given keys.
struct Turn {
    explicit Turn(int scenario, const std::string& keys) {
        device.type(" o", 0);
        device.type(" " + keys);
        end = testing_support::run_trainer_showing(device, scenario);
    }
    WatchedDevice device;
    testing_support::RunEnd end;
};

TEST(FinishedTurn, MatchesItsReferencePicture) {
    for (int scenario : {1, 8, 17}) {
        SCOPED_TRACE(scenario);
        Turn turn(scenario, right_answers(scenario));
        ASSERT_FALSE(turn.end.ended);
        ASSERT_EQ(program.current_scenario, scenario);
        EXPECT_TRUE(shows(24, 18, "anderes Fahrzeug: ", 14)) << "waits at the next-vessel prompt";
        EXPECT_TRUE(turn.device.signals().empty()) << "the faithful program sounds no signal";
        char name[32];
        std::snprintf(name, sizeof name, "de/turn_%02d.png", scenario);
        EXPECT_EQ(testing_support::compare_with_reference(testing_support::current_image(), name),
                  "");
    }
}

// Everything a turn wrote below the picture and right of it is gone when the next turn's
// vessel question waits, the 0 left of the number row included.
TEST(FinishedTurn, ClearedForTheNextTurn) {
    Turn turn(17,
              "34"
              "0"
              "16"
              "2"
              " ");
    ASSERT_FALSE(turn.end.ended);
    ASSERT_EQ(program.asked_count, 2) << "the second turn waits at its vessel question";
    for (int y = 176; y < screen::screen_height; ++y) {
        for (int x = 0; x < screen::screen_width; ++x) {
            const bool vessel_list = x >= 312 && y <= 181;
            const bool vessel_prompt = y >= 196 && y <= 209 && x >= 336 && x < 440;
            if (vessel_list || vessel_prompt) continue;
            ASSERT_EQ(screen::pixel_attribute(x, y), 0) << x << "," << y;
        }
    }
    EXPECT_TRUE(cells_blank(18, 1, 3));
    // The picture field keeps its outline, the banner stays.
    EXPECT_EQ(screen::pixel_attribute(20, 40), 11);
    EXPECT_EQ(screen::pixel_attribute(300, 175), 11);
    EXPECT_EQ(screen::pixel_attribute(20, 5), 12);
}

// The key a asks for another picture: a new turn head (no first-turn hints again) and the
// next scenario, which counts as asked.
TEST(KeyA, StartsANewTurnWithANewPicture) {
    Turn turn(8, "a");
    ASSERT_FALSE(turn.end.ended);
    EXPECT_EQ(program.asked_count, 2);
    EXPECT_NE(program.current_scenario, 8);
    EXPECT_EQ(program.asked_list[1], 8);
    EXPECT_EQ(program.asked_list[2], program.current_scenario);
    EXPECT_TRUE(shows(15, 43, "w\x84hlen: ", 14)) << "the vessel question asks again";
    EXPECT_TRUE(cells_blank(15, 56, 24)) << "no hint before the list restarts";
    EXPECT_TRUE(cells_blank(16, 1, 30)) << "the first turn's hints are not shown again";
    const std::string sounds = sound_letters(turn.device);
    EXPECT_EQ(sounds.find('L'), std::string::npos);
    EXPECT_EQ(sounds.back(), 'B') << "the new vessel prompt's bell";
}

TEST(KeyA, AfterAWrongAnswerAndInLaterTurns) {
    Turn turn(1,
              "9"
              "a"
              "A"
              "a");
    ASSERT_FALSE(turn.end.ended);
    EXPECT_EQ(program.asked_count, 3);
    EXPECT_EQ(turn.device.keys_waiting(), 0u);
    // Title, silhouette, continue; vessel prompt; wrong; vessel prompt; A beeps; vessel prompt.
    EXPECT_EQ(sound_letters(turn.device), "BBBBLBBB");
}

// The next turn's answers typed at once while its picture is being drawn: the turn runs
// through to its end-of-turn prompt without a wrong tone or a rejected key.
TEST(TypedAhead, AWholeTurnDuringThePicturesPauses) {
    const int first = 15;
    const std::string first_keys = right_answers(first) + " ";
    // A first run tells the second turn's scenario and when its vessel question waits.
    WatchedDevice probe;
    probe.type(" o", 0);
    probe.type(" " + first_keys);
    const auto probe_end = testing_support::run_trainer_showing(probe, first);
    ASSERT_FALSE(probe_end.ended);
    const int second = static_cast<int>(program.current_scenario);
    const double vessel_wait = probe_end.at;

    // Half a second into the one-second pause after the picture.
    WatchedDevice device;
    device.type(" o", 0);
    device.type(" " + first_keys);
    const double typed_at = vessel_wait - 0.2 - 0.5;
    device.type(right_answers(second) + " ", typed_at);
    const auto end = testing_support::run_trainer_showing(device, first);
    ASSERT_FALSE(end.ended);
    EXPECT_EQ(program.asked_count, 3) << "the third turn waits at its vessel question";
    EXPECT_EQ(program.asked_list[2], second);
    EXPECT_GT(end.at, typed_at + 4) << "the keys waited in the buffer for the questions";
    const std::string sounds = sound_letters(device);
    EXPECT_EQ(sounds.find('L'), std::string::npos);
    // Per turn: the four question prompts, the closing bell and the next-vessel bell.
    const size_t bells = std::count(sounds.begin(), sounds.end(), 'B');
    EXPECT_EQ(bells, 3 + 6 + 6 + 1 + (second == 8 || second == 10 ? 1 : 0));
}

}  // namespace
