// Practice mode in the real window: the progress line and the rule line where the scripted
// device shows them, and the progress kept in the state folder from one run to the next.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/cells.h"
#include "tests/support/right_answers.h"
#include "tests/window/harness/samples.h"
#include "tests/window/harness/scenario_pictures.h"
#include "tests/window/harness/turn_screens.h"
#include "trainer/progress_record.h"
#include "trainer/texts.h"

namespace {

using namespace window_testing;
namespace fs = std::filesystem;

// No card is known yet after a turn or two: none has been right twice in a row.
const std::string fresh_progress_line = "0/18 sicher  1:18 2:0 3:0 4:0 5:0";
const std::string progress_found_line =
    "\x9a"
    "bungsstand geladen: 0/18 sicher";

class PracticeWindow : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kvr-practice-window-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        state_home_ = pattern;
        ASSERT_TRUE(server.ok()) << "no virtual X server";
    }
    void TearDown() override { fs::remove_all(state_home_); }

    struct Run {
        std::string screenshot;     // of the rule line, if named
        std::string sound_capture;  // SDL_DISKAUDIOFILE, if named
        bool whistled = false;      // pictures skipped with a until the fog signal is a whistle's
        double listening = 0;       // seconds at the next-vessel bar before the end
        bool says_nothing = true;   // no line on the error stream
        std::string first_screenshot;  // of the first question, if named
    };

    // One run of the program in practice mode: a turn answered right, then the end. Returns
    // the progress line the first question showed.
    std::string play_one_turn(const Run& run) {
        std::map<std::string, std::optional<std::string>> environment{
            {"XDG_STATE_HOME", state_home_.string()}};
        if (!run.sound_capture.empty()) {
            environment["SDL_AUDIODRIVER"] = "disk";
            environment["SDL_DISKAUDIOFILE"] = run.sound_capture;
        }
        TrainerWindow trainer(server, {KVR_TRAINER_BINARY, "--practice"}, environment);
        EXPECT_TRUE(trainer.window());
        const auto press = [&](std::string_view keys) {
            EXPECT_TRUE(window_testing::press(server, trainer, keys)) << keys;
        };
        int scenario = show_first_picture(server, trainer);
        press(" ");
        ScreenReading asked = await_screen(trainer, at_new_vessel_question, "the vessel question");
        const auto fog_of = [](int s) { return testing_support::right_answers(s).fog_signal; };
        while (run.whistled && fog_of(scenario) != '1' && fog_of(scenario) != '2') {
            // Never the same picture twice in a row.
            const int skipped = scenario;
            press("a");
            asked = await_screen(
                trainer,
                [skipped](const ScreenReading& s) {
                    const auto seen = scenario_in(s.picture());
                    return at_new_vessel_question(s) && seen && seen->scenario != skipped;
                },
                "another picture");
            scenario = scenario_in(asked.picture())->scenario;
        }
        if (!run.first_screenshot.empty()) trainer.picture(run.first_screenshot);
        std::string line = testing_support::text_at(asked.view(), 14, 40, 41);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        // Key by key as each question shows: keys typed ahead may come as repeats.
        for (const auto& [shown, key] : right_answer_steps(scenario)) {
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
        if (!run.screenshot.empty()) trainer.picture(run.screenshot);
        std::this_thread::sleep_for(std::chrono::duration<double>(run.listening));
        EXPECT_TRUE(server.send_keys(*trainer.window(), {"Escape"}));
        await_screen(trainer, at_quit_prompt, "the quit question");
        press("j");
        EXPECT_TRUE(ended_cleanly(trainer, server, 10));
        // The disk driver says where it writes.
        if (run.sound_capture.empty() && run.says_nothing) {
            EXPECT_EQ(trainer.error_output(), "");
        }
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
    Run first;
    first.screenshot = "practice_window_rule.png";
    EXPECT_EQ(play_one_turn(first), fresh_progress_line);
    trainer::ReviewProgress progress = kept();
    EXPECT_EQ(progress.turn, 1);
    EXPECT_EQ(progress.of({last_scenario_, trainer::Side::starboard}).box, 2);
    EXPECT_EQ(fs::status(state_home_ / "kvr-trainer").permissions() & fs::perms::all,
              fs::perms::owner_all);

    // The second run says first that it found the first one's progress.
    Run second;
    second.first_screenshot = "practice_window_progress_found.png";
    EXPECT_EQ(play_one_turn(second), progress_found_line);
    progress = kept();
    EXPECT_EQ(progress.turn, 2);
    EXPECT_EQ(trainer::box_counts(progress, trainer::Deck::light_pictures)[1], 2);
}

// A damaged record is kept aside under a name of its own, and a link where the record belongs
// is left as it is, what it points to too; the row says so in the first turn.
TEST_F(PracticeWindow, SaysOnTheRowWhatBecameOfAnUnusableRecord) {
    const fs::path folder = state_home_ / "kvr-trainer";
    fs::create_directories(folder);
    std::ofstream(folder / "practice") << "kvr-trainer practice 1\nturn 3\n";
    Run damaged;
    damaged.first_screenshot = "practice_window_kept_aside.png";
    EXPECT_EQ(play_one_turn(damaged), "Stand unlesbar, aufbewahrt");
    EXPECT_EQ(kept().turn, 1);
    std::ifstream copy(folder / "practice-unreadable-1");
    std::stringstream text;
    text << copy.rdbuf();
    EXPECT_EQ(text.str(), "kvr-trainer practice 1\nturn 3\n");

    fs::rename(folder / "practice", state_home_ / "elsewhere");
    fs::create_symlink("../elsewhere", folder / "practice");
    const auto target = fs::last_write_time(state_home_ / "elsewhere");
    Run linked;
    linked.says_nothing = false;
    linked.first_screenshot = "practice_window_link.png";
    EXPECT_EQ(play_one_turn(linked), "Stand nicht nutzbar, nichts gespeichert");
    EXPECT_TRUE(fs::is_symlink(folder / "practice"));
    EXPECT_EQ(fs::last_write_time(state_home_ / "elsewhere"), target);
    EXPECT_FALSE(fs::exists(folder / "practice-unreadable-2"));
}

// Two copies of the program practising side by side on one record lose no answer of either:
// each save merges what this copy played with what the other kept, and the turns add up; the
// copy that finds the other's answers says once that another copy practises too. The second
// copy plays its turn while the first waits at its next-vessel bar, its window over the
// first's, and ends; then the first plays on. In windows: a full screen holds the keyboard.
TEST_F(PracticeWindow, TwoCopiesSideBySideLoseNoAnswerOfEither) {
    const std::map<std::string, std::optional<std::string>> environment{
        {"XDG_STATE_HOME", state_home_.string()}};
    const auto press = [&](TrainerWindow& copy, std::string_view keys) {
        EXPECT_TRUE(window_testing::press(server, copy, keys)) << keys;
    };
    const auto answer_turn = [&](TrainerWindow& copy, int scenario) {
        for (const auto& [shown, key] : right_answer_steps(scenario)) {
            await_screen(copy, shown, "the question for " + key);
            press(copy, key);
        }
        await_screen(copy, at_next_vessel_prompt, "the next-vessel bar");
    };
    const auto next_picture = [&](TrainerWindow& copy, int before) {
        press(copy, " ");
        return await_screen(
            copy,
            [before](const ScreenReading& s) {
                const auto seen = scenario_in(s.picture());
                return at_new_vessel_question(s) && seen && seen->scenario != before;
            },
            "the next picture");
    };
    const auto first_picture = [&](TrainerWindow& copy) {
        const int scenario = show_first_picture(server, copy);
        press(copy, " ");
        await_screen(copy, at_new_vessel_question, "the vessel question");
        return scenario;
    };
    const auto quit = [&](TrainerWindow& copy) {
        EXPECT_TRUE(server.send_keys(*copy.window(), {"Escape"}));
        await_screen(copy, at_quit_prompt, "the quit question");
        press(copy, "j");
        EXPECT_TRUE(ended_cleanly(copy, server, 10));
    };
    TrainerWindow first(server, {KVR_TRAINER_BINARY, "--practice", "--window"}, environment);
    ASSERT_TRUE(first.window());
    const int first_played = first_picture(first);
    answer_turn(first, first_played);
    int second_played = 0;
    {
        // Under a name of its own, which its window's class follows, to tell the windows apart.
        const fs::path other_name = state_home_ / "kvr-second";
        fs::create_symlink(KVR_TRAINER_BINARY, other_name);
        auto other_environment = environment;
        other_environment["SDL_VIDEO_X11_WMCLASS"] = "kvr-second";
        TrainerWindow second(server, {other_name.string(), "--practice", "--window"},
                             other_environment);
        ASSERT_TRUE(second.window());
        second_played = first_picture(second);
        answer_turn(second, second_played);
        quit(second);
    }
    const ScreenReading again = next_picture(first, first_played);
    const int first_again = scenario_in(again.picture())->scenario;
    answer_turn(first, first_again);
    const ScreenReading after = next_picture(first, first_again);
    first.picture("practice_window_other_copy.png");
    std::string line = testing_support::text_at(after.view(), 14, 40, 41);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    EXPECT_EQ(line,
              "Zweite Kopie \x81"
              "bt mit, Stand vereint");
    // At a question, Escape ends the program at once.
    EXPECT_TRUE(server.send_keys(*first.window(), {"Escape"}));
    EXPECT_TRUE(ended_cleanly(first, server, 10));
    const trainer::ReviewProgress progress = kept();
    EXPECT_EQ(progress.turn, 3);
    for (const int scenario : {first_played, second_played, first_again}) {
        EXPECT_EQ(progress.of({scenario, trainer::Side::starboard}).box, 2) << scenario;
    }
}

// After a turn the bar sounds the scenario's whistle signal as the catalogue's answer names
// it: 300 Hz blasts, prolonged 4 s and short 1 s, with the pauses between them.
TEST_F(PracticeWindow, TheNextVesselBarSoundsTheFogSignal) {
    PipeCapture capture;
    Run listened;
    listened.sound_capture = capture.path();
    listened.whistled = true;
    listened.listening = 18;
    play_one_turn(listened);
    // The blasts are the runs of a second and more; tones and bells are shorter.
    std::vector<SoundRun> blasts;
    for (const auto& recording : capture.recordings()) {
        for (const SoundRun& run : sound_runs(recording, 480)) {
            if (run.length >= capture_rate * 9 / 10) blasts.push_back(run);
        }
    }
    const char fog = testing_support::right_answers(last_scenario_).fog_signal;
    // Lengths and the pauses before the second and third blasts, in seconds.
    const std::vector<double> lengths =
        fog == '1' ? std::vector{4.0, 4.0, 4.0} : std::vector{4.0, 1.0, 1.0};
    const std::vector<double> pauses = fog == '1' ? std::vector{3.0, 2.0} : std::vector{1.0, 1.0};
    // The signal follows the bar's beep (0.1 s of 800 Hz) without a pause, so the first run
    // holds the beep too.
    constexpr double beep = 0.1;
    ASSERT_EQ(blasts.size(), 3u) << "scenario " << last_scenario_;
    for (size_t i = 0; i < blasts.size(); ++i) {
        const double length = static_cast<double>(blasts[i].length) / capture_rate;
        EXPECT_NEAR(length, lengths[i] + (i == 0 ? beep : 0), 0.01) << i;
        EXPECT_NEAR(blasts[i].frequency, 300, i == 0 ? 20 : 3) << i;
        if (i > 0) {
            const double pause =
                static_cast<double>(blasts[i].start - blasts[i - 1].start - blasts[i - 1].length) /
                capture_rate;
            EXPECT_NEAR(pause, pauses[i - 1], 0.01) << i;
        }
    }
    std::cout << "scenario " << last_scenario_ << ", fog signal " << fog << ": blasts";
    for (const SoundRun& b : blasts) {
        std::cout << " " << static_cast<double>(b.length) / capture_rate << " s at " << b.frequency
                  << " Hz";
    }
    std::cout << "\n";
}

}  // namespace
