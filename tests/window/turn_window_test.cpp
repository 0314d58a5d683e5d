// Whole turns in the real window: the pictures it shows and the screen at the end of a turn
// are what the program draws on the scripted device for the same scenario and keys.
#include <gtest/gtest.h>

#include <set>

#include "tests/window/harness/scenario_pictures.h"
#include "tests/window/harness/turn_screens.h"
#include "trainer/catalogue.h"

namespace {

using namespace window_testing;

class TurnWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.ok()) << "no virtual X server";
        ASSERT_TRUE(trainer.window());
        await_screen(trainer, at_continue_prompt, "the title");
    }

    void press(std::string_view keys) {
        ASSERT_TRUE(window_testing::press(server, trainer, keys)) << keys;
    }

    // Leaves the title and answers the silhouette question; the first picture, at the first
    // turn's continue prompt.
    SeenScenario first_picture(char silhouette_key) {
        press(" ");
        await_screen(trainer, at_silhouette_question, "the silhouette question");
        press(std::string(1, silhouette_key));
        const ScreenReading shown = await_screen(
            trainer,
            [](const ScreenReading& s) {
                return at_continue_prompt(s) && scenario_in(s.picture());
            },
            "the first picture");
        return *scenario_in(shown.picture());
    }

    // Answers each question when it is asked, the vessel wrong first; the keys sent.
    std::string play_turn(int scenario) {
        const RightAnswers right = right_answers(scenario);
        const char wrong_vessel = static_cast<char>('0' + (right.vessel - '0' + 1) % 10);
        await_screen(trainer, at_new_vessel_question, "the vessel question");
        press(std::string(1, wrong_vessel));
        await_screen(
            trainer, [](const ScreenReading& s) { return s.shows(15, 50, "neuer Versuch !", 14); },
            "the vessel retry");
        press(std::string(1, right.vessel));
        await_screen(trainer, at_state_prompt, "the state question");
        press(std::string(1, right.state));
        if (right.further) {
            await_screen(trainer, at_further_state_prompt, "the further possibility");
            press(std::string(1, *right.further));
        }
        await_screen(trainer, at_day_signal_prompt, "the day-signal question");
        press(right.day_signal.substr(0, 1));
        if (right.day_signal.size() > 1) {
            await_screen(trainer, at_second_day_signal_prompt, "the second day signal");
            press(right.day_signal.substr(1));
        }
        await_screen(trainer, at_fog_signal_prompt, "the fog-signal question");
        press(std::string(1, right.fog_signal));
        return std::string(1, wrong_vessel) + right.all();
    }

    XServer server{1024, 768};
    TrainerWindow trainer{server, {KVR_TRAINER_BINARY}};
};

// With silhouettes: the first turn's screen as a whole, then, picture by picture through the
// key a, every scenario of the list cycle, each once and each as its reference shows it.
TEST_F(TurnWindow, EveryPictureOfACycleWithSilhouettes) {
    const SeenScenario first = first_picture('m');
    EXPECT_TRUE(first.silhouette);
    const auto shown = wait_for_screen(trainer, at_continue_prompt, 1);
    ASSERT_TRUE(shown);
    EXPECT_EQ(describe_difference(shown->picture(), scripted_first_turn(first.scenario, 'm', "")),
              "");

    std::set<int> seen{first.scenario};
    SeenScenario last = first;
    press(" ");
    for (int picture = 2; picture <= trainer::scenario_count; ++picture) {
        await_screen(trainer, at_new_vessel_question, "the vessel question");
        press("a");
        const ScreenReading next = await_screen(
            trainer,
            [&](const ScreenReading& s) {
                const auto in_field = scenario_in(s.picture());
                return in_field && !(*in_field == last) && at_new_vessel_question(s);
            },
            "picture " + std::to_string(picture));
        last = *scenario_in(next.picture());
        EXPECT_TRUE(last.silhouette) << "picture " << picture;
        EXPECT_TRUE(seen.insert(last.scenario).second)
            << "scenario " << last.scenario << " again in picture " << picture;
    }
    EXPECT_EQ(static_cast<int>(seen.size()), trainer::scenario_count);
}

// One turn answered by keys found from the picture: at the next-vessel prompt the window
// shows the whole screen the scripted device shows after the same keys.
TEST_F(TurnWindow, WholeTurnEndsOnTheScreenTheProgramDraws) {
    const SeenScenario seen = first_picture('o');
    EXPECT_FALSE(seen.silhouette);
    press(" ");
    const std::string keys = play_turn(seen.scenario);
    const ScreenReading end = await_screen(trainer, at_next_vessel_prompt, "the end of the turn");
    EXPECT_EQ(
        describe_difference(end.picture(), scripted_first_turn(seen.scenario, 'o', " " + keys)), "")
        << "scenario " << seen.scenario << ", keys " << keys;
}

// The next turn's answers typed at once into the window while its picture stands in the
// pause before the questions: they wait for their questions and complete the turn.
TEST_F(TurnWindow, AnswersTypedAheadDuringThePictureCompleteTheTurn) {
    const SeenScenario first = first_picture('o');
    press(" ");
    play_turn(first.scenario);
    await_screen(trainer, at_next_vessel_prompt, "the end of the first turn");
    press(" ");
    const ScreenReading drawn = await_screen(
        trainer,
        [&](const ScreenReading& s) {
            const auto in_field = scenario_in(s.picture());
            return in_field && in_field->scenario != first.scenario;
        },
        "the second picture");
    ASSERT_FALSE(at_new_vessel_question(drawn)) << "the questions began before the keys were typed";
    const int second = scenario_in(drawn.picture())->scenario;
    const std::string keys = right_answers(second).all();
    ASSERT_TRUE(server.type_text(*trainer.window(), keys));
    const ScreenReading end =
        await_screen(trainer, at_next_vessel_prompt, "the end of the second turn");
    // The second turn's screen is the first turn's for the same scenario and keys.
    EXPECT_EQ(describe_difference(end.picture(), scripted_first_turn(second, 'o', " " + keys)), "")
        << "scenario " << second << ", keys " << keys;
}

}  // namespace
