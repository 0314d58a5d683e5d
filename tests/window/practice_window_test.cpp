// Practice mode in the real window: the progress line and the rule line where the scripted
// device shows them, and the progress kept in the state folder from one run to the next.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "tests/support/cells.h"
#include "tests/support/right_answers.h"
#include "tests/window/harness/scenario_pictures.h"
#include "tests/window/harness/turn_screens.h"
#include "trainer/progress_record.h"
#include "trainer/texts.h"

namespace {

using namespace window_testing;
namespace fs = std::filesystem;

std::string progress_line(int box_1, int box_2) {
    return "\x9a"
           "bung  Kasten 1:" +
           std::to_string(box_1) + " 2:" + std::to_string(box_2) + " 3:0 4:0 5:0";
}

class PracticeWindow : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kvr-practice-window-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        state_home_ = pattern;
        ASSERT_TRUE(server.ok()) << "no virtual X server";
    }
    void TearDown() override { fs::remove_all(state_home_); }

    // One run of the program in practice mode: the first turn answered right, then the end.
    // Returns the progress line the first question showed.
    std::string play_one_turn(const std::string& screenshot) {
        TrainerWindow trainer(server, {KVR_TRAINER_BINARY, "--practice"},
                              {{"XDG_STATE_HOME", state_home_.string()}});
        EXPECT_TRUE(trainer.window());
        await_screen(trainer, at_continue_prompt, "the title");
        const auto press = [&](std::string_view keys) {
            EXPECT_TRUE(window_testing::press(server, trainer, keys)) << keys;
        };
        press(" ");
        await_screen(trainer, at_silhouette_question, "the silhouette question");
        press("o");
        const ScreenReading first = await_screen(
            trainer,
            [](const ScreenReading& s) {
                return at_continue_prompt(s) && scenario_in(s.picture());
            },
            "the first picture");
        const int scenario = scenario_in(first.picture())->scenario;
        press(" ");
        const ScreenReading asked =
            await_screen(trainer, at_new_vessel_question, "the vessel question");
        std::string line = testing_support::text_at(asked.view(), 14, 40, 41);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        const testing_support::RightAnswers right = testing_support::right_answers(scenario);
        // Key by key as each question shows: keys typed ahead may come as repeats.
        std::vector<std::pair<ScreenTest, std::string>> steps = {
            {at_new_vessel_question, {right.vessel}}, {at_state_prompt, {right.state}}};
        if (right.further) steps.push_back({at_further_state_prompt, {*right.further}});
        steps.push_back({at_day_signal_prompt, right.day_signal.substr(0, 1)});
        if (right.day_signal.size() > 1) {
            steps.push_back({at_second_day_signal_prompt, right.day_signal.substr(1)});
        }
        steps.push_back({at_fog_signal_prompt, {right.fog_signal}});
        for (const auto& [shown, key] : steps) {
            await_screen(trainer, shown, "the question for " + key);
            press(key);
        }
        const std::string rule(
            trainer::german_texts().practice.rules[static_cast<size_t>(scenario)]);
        await_screen(
            trainer,
            [&](const ScreenReading& s) {
                return at_next_vessel_prompt(s) && s.shows(14, 40, rule, 11);
            },
            "the rule line of scenario " + std::to_string(scenario) + ", " + rule);
        if (!screenshot.empty()) trainer.picture(screenshot);
        EXPECT_TRUE(server.send_keys(*trainer.window(), {"Escape"}));
        await_screen(trainer, at_quit_prompt, "the quit question");
        press("j");
        EXPECT_TRUE(ended_cleanly(trainer, server, 10));
        EXPECT_EQ(trainer.error_output(), "");
        last_scenario_ = scenario;
        return line;
    }

    trainer::ReviewProgress kept() {
        std::ifstream in(state_home_ / "kvr-trainer" / "practice");
        std::stringstream text;
        text << in.rdbuf();
        const trainer::ProgressRecord record = trainer::read_progress_record(text.str());
        EXPECT_EQ(record.status, trainer::ProgressRecord::Status::loaded) << text.str();
        return record.progress;
    }

    XServer server{1024, 768};
    fs::path state_home_;
    int last_scenario_ = 0;
};

TEST_F(PracticeWindow, KeepsTheProgressAcrossARestart) {
    EXPECT_EQ(play_one_turn("practice_window_rule.png"), progress_line(18, 0));
    trainer::ReviewProgress progress = kept();
    EXPECT_EQ(progress.turn, 1);
    EXPECT_EQ(progress.scenarios[static_cast<size_t>(last_scenario_) - 1].box, 2);
    EXPECT_EQ(fs::status(state_home_ / "kvr-trainer").permissions() & fs::perms::all,
              fs::perms::owner_all);

    EXPECT_EQ(play_one_turn(""), progress_line(17, 1));
    progress = kept();
    EXPECT_EQ(progress.turn, 2);
    EXPECT_EQ(trainer::box_counts(progress)[1], 2);
}

}  // namespace
