// Practice mode on the scripted device: the schedule in whole turns, the progress kept between
// runs, bad kept progress, and the row its lines use.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/cells.h"
#include "tests/support/picture.h"
#include "tests/support/practice_student.h"
#include "tests/support/run.h"
#include "trainer/catalogue.h"
#include "trainer/fog_signal_sound.h"
#include "trainer/progress_record.h"
#include "trainer/state.h"
#include "trainer/texts.h"
#include "trainer/trainer.h"

namespace {

using screen::Edition;
using screen::ScriptedDevice;
using testing_support::framebuffer;
using testing_support::PracticeStudent;
using testing_support::run_trainer;
using trainer::scenario_count;

constexpr int line_row = 14;
constexpr int line_column = 40;
constexpr int line_cells = 41;

ScriptedDevice::Options options(bool practice, Edition edition = Edition::german,
                                int32_t start = 12 * 360000) {
    ScriptedDevice::Options o;
    o.start_hundredths = start;
    o.start.edition = edition;
    o.start.practice = practice;
    return o;
}

PracticeStudent::Habits habits(int turns, std::set<int> missed = {}, bool everything = false) {
    PracticeStudent::Habits h;
    h.turns = turns;
    h.always_missed = std::move(missed);
    h.misses_everything_once = everything;
    return h;
}

std::string line_text() {
    return testing_support::text_at(framebuffer(), line_row, line_column, line_cells);
}

// Runs the student; returns the screen at the first question of turn `turn`.
testing_support::Image screen_of_turn(PracticeStudent& student, size_t turn) {
    testing_support::Image image;
    student.at_present = [&] {
        if (student.turns().size() == turn && image.pixels.empty()) {
            image = testing_support::current_image();
        }
    };
    run_trainer(student);
    student.at_present = {};
    return image;
}

std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

trainer::ReviewProgress stored_progress(ScriptedDevice& device) {
    const trainer::ProgressRecord record =
        trainer::read_progress_record(device.named_texts()["practice"]);
    EXPECT_EQ(record.status, trainer::ProgressRecord::Status::loaded);
    return record.progress;
}

// No question, list, prompt or message of a turn touches the row the practice lines use: every
// scenario in a first and a later turn, every question answered wrong once, in both editions.
TEST(PracticeRow, NothingElseEverUsesIt) {
    for (const Edition edition : {Edition::german, Edition::english}) {
        for (int scenario = 1; scenario <= scenario_count; ++scenario) {
            PracticeStudent student(options(false, edition), habits(2, {}, true));
            int frames = 0, touched = 0;
            // From the first turn's silhouette question on: the title's picture, which the
            // first turn wipes away, stands on the row before.
            student.at_present = [&] {
                if (student.offered().size() < 2) return;
                ++frames;
                if (!testing_support::cells_blank(framebuffer(), line_row, line_column,
                                                  line_cells)) {
                    ++touched;
                }
            };
            int draws = 0;
            trainer::fix_scenario_picker(
                [&] { return draws++ == 0 ? scenario : scenario % scenario_count + 1; });
            run_trainer(student);
            trainer::fix_scenario_picker({});
            EXPECT_EQ(student.turns().size(), 2u);
            EXPECT_GT(frames, 50);
            EXPECT_EQ(touched, 0) << "scenario " << scenario;
        }
    }
}

// Always wrong at scenarios 4 and 17, right at all others: once all were seen, the two come
// back within four turns of every miss, and a known scenario at most once in the last 24.
TEST(Practice, ARobotStudentMeetsWhatItMissesSoonAndWhatItKnowsRarely) {
    constexpr int turns = 200;
    PracticeStudent student(options(true), habits(turns, {4, 17}));
    const auto end = run_trainer(student);
    ASSERT_FALSE(end.ended);
    const std::vector<int>& shown = student.turns();
    ASSERT_EQ(shown.size(), static_cast<size_t>(turns));

    std::map<int, std::vector<int>> turns_of;
    int all_seen_at = 0;
    for (int turn = 1; turn <= turns; ++turn) {
        turns_of[shown[turn - 1]].push_back(turn);
        if (!all_seen_at && turns_of.size() == static_cast<size_t>(scenario_count))
            all_seen_at = turn;
        if (turn > 1) {
            EXPECT_NE(shown[turn - 1], shown[turn - 2]) << "turn " << turn;
        }
    }
    EXPECT_EQ(all_seen_at, scenario_count);
    std::map<int, int> longest_gap;
    for (const int missed : {4, 17}) {
        const auto& at = turns_of[missed];
        for (size_t i = 0; i < at.size(); ++i) {
            if (at[i] < all_seen_at) continue;
            const int next = i + 1 < at.size() ? at[i + 1] : turns + 1;
            longest_gap[missed] = std::max(longest_gap[missed], next - at[i]);
        }
        EXPECT_LE(longest_gap[missed], 4) << "scenario " << missed;
    }
    for (const auto& [scenario, at] : turns_of) {
        if (scenario == 4 || scenario == 17) continue;
        int in_last_24 = 0;
        for (const int turn : at) in_last_24 += turn > turns - 24;
        EXPECT_LE(in_last_24, 1) << "scenario " << scenario;
    }
    size_t fewest = turns, most = 0;
    for (const auto& [scenario, at] : turns_of) {
        if (scenario == 4 || scenario == 17) continue;
        fewest = std::min(fewest, at.size());
        most = std::max(most, at.size());
    }
    std::cout << "scenario 4: " << turns_of[4].size() << " turns, longest gap " << longest_gap[4]
              << "; scenario 17: " << turns_of[17].size() << " turns, longest gap "
              << longest_gap[17] << "; each known one " << fewest << " to " << most << " turns of "
              << turns << "\n";

    const trainer::ReviewProgress progress = stored_progress(student);
    EXPECT_EQ(progress.turn, turns);
    EXPECT_EQ(progress.of({4, trainer::Side::starboard}).box, 1);
    EXPECT_EQ(progress.of({17, trainer::Side::starboard}).box, 1);
    EXPECT_EQ(trainer::box_counts(progress, trainer::Deck::light_pictures)[4], 16);
    // The last turn's screen: the rule of its scenario on the progress line's row.
    const std::string rule(trainer::texts().practice.rules[static_cast<size_t>(shown.back())]);
    EXPECT_EQ(line_text().substr(0, rule.size()), rule);
}

TEST(Practice, NamesTheRuleAndShowsTheProgressInBothEditions) {
    for (const Edition edition : {Edition::german, Edition::english}) {
        for (int scenario = 1; scenario <= scenario_count; ++scenario) {
            PracticeStudent student(options(true, edition), habits(1));
            trainer::fix_scenario_picker([scenario] { return scenario; });
            std::string progress_line;
            student.at_present = [&] {
                if (student.turns().size() == 1 && progress_line.empty())
                    progress_line = line_text();
            };
            run_trainer(student);
            trainer::fix_scenario_picker({});
            const trainer::Texts& t = trainer::texts_of(edition);
            EXPECT_EQ(trimmed(progress_line),
                      std::string(t.practice.progress) + " 1:18 2:0 3:0 4:0 5:0");
            const std::string rule(t.practice.rules[static_cast<size_t>(scenario)]);
            const std::string lights(t.practice.lights[static_cast<size_t>(scenario)]);
            const std::string with_lights = rule + ": " + lights;
            const std::string shown = trimmed(line_text());
            EXPECT_EQ(shown, with_lights.size() <= line_cells ? with_lights : rule);
            EXPECT_EQ(testing_support::text_colour(framebuffer(), line_row, line_column,
                                                   static_cast<int>(shown.size())),
                      11);
        }
    }
}

// The practice screens as looked at: after twenty turns of the robot student, the progress line
// at the next turn's first question and the rule line at its end.
TEST(Practice, ScreensMatchTheirReferences) {
    for (const Edition edition : {Edition::german, Edition::english}) {
        const std::string folder = edition == Edition::german ? "de/" : "en/";
        PracticeStudent student(options(true, edition), habits(21, {4, 17}));
        const testing_support::Image progress = screen_of_turn(student, 21);
        ASSERT_FALSE(progress.pixels.empty());
        EXPECT_EQ(
            testing_support::compare_with_reference(progress, folder + "practice_progress.png"),
            "");
        EXPECT_EQ(testing_support::compare_with_reference(testing_support::current_image(),
                                                          folder + "practice_rule.png"),
                  "");
    }
}

// The fog signal of the scenario sounds at the next-vessel bar, after its beep, and the space
// bar that goes on ends it; the default program sounds none.
TEST(Practice, SoundsTheFogSignalAfterTheTurnUntilTheNextKey) {
    for (const int scenario : {1, 2, 15, 16, 18}) {
        for (const bool practice : {true, false}) {
            PracticeStudent student(options(practice), habits(2));
            int draws = 0;
            trainer::fix_scenario_picker([&] { return draws++ == 0 ? scenario : 5; });
            run_trainer(student);
            trainer::fix_scenario_picker({});
            if (!practice) {
                EXPECT_TRUE(student.signals().empty()) << scenario;
                continue;
            }
            // One signal after each of the two turns.
            ASSERT_EQ(student.signals().size(), 2u) << scenario;
            const screen::RecordedSignal& signal = student.signals()[0];
            const auto expected = trainer::scenario_fog_signal_steps(scenario);
            ASSERT_EQ(signal.steps.size(), expected.size()) << scenario;
            for (size_t i = 0; i < expected.size(); ++i) {
                EXPECT_EQ(signal.steps[i].kind, expected[i].kind) << scenario << " step " << i;
                EXPECT_EQ(signal.steps[i].seconds, expected[i].seconds)
                    << scenario << " step " << i;
            }
            // At anchor the bell, and the gong after it only from the long vessel: not from
            // the small pilot vessel of 18, whose answer is the same.
            const auto rung = [&](screen::SignalStep::Kind kind) {
                return std::count_if(signal.steps.begin(), signal.steps.end(),
                                     [kind](const auto& step) { return step.kind == kind; });
            };
            if (scenario == 15 || scenario == 18) {
                EXPECT_GT(rung(screen::SignalStep::Kind::bell), 0) << scenario;
                EXPECT_EQ(rung(screen::SignalStep::Kind::gong) > 0, scenario == 15) << scenario;
            }
            // No bell of the bar after it starts, and the next key ends it.
            double last_bell = 0;
            for (const auto& sound : student.sounds()) {
                if (sound.kind == screen::RecordedSound::Kind::bell &&
                    sound.start <= signal.start) {
                    last_bell = sound.start;
                }
            }
            EXPECT_GT(last_bell, 0) << scenario;
            EXPECT_GE(signal.stopped_at, signal.start) << scenario;
            EXPECT_LT(signal.stopped_at - signal.start, 0.5) << scenario;
        }
    }
}

TEST(Practice, KeepsTheProgressAcrossARestart) {
    std::map<std::string, std::string, std::less<>> kept;
    for (int run = 0; run < 2; ++run) {
        PracticeStudent student(options(true, Edition::german, 12 * 360000 + run * 777), habits(3));
        student.named_texts() = kept;
        std::string first_line;
        student.at_present = [&] {
            if (student.turns().size() == 1 && first_line.empty()) first_line = line_text();
        };
        run_trainer(student);
        kept = student.named_texts();
        const trainer::ReviewProgress progress = stored_progress(student);
        EXPECT_EQ(progress.turn, 3 * (run + 1));
        EXPECT_EQ(trainer::box_counts(progress, trainer::Deck::light_pictures)[1], 3 * (run + 1));
        // The second run starts from what the first one kept.
        EXPECT_EQ(trimmed(first_line), run == 0 ? "\x9a"
                                                  "bung  Kasten 1:18 2:0 3:0 4:0 5:0"
                                                : "\x9a"
                                                  "bung  Kasten 1:15 2:3 3:0 4:0 5:0");
    }
}

// A good record with one more card line.
std::string with_card(const std::string& good, const std::string& line) { return good + line; }

// What a bad kept record does: nothing to the pictures; a fresh start; the record itself kept
// aside before the first save replaces it, or, from a later version, left as it is.
TEST(Practice, StartsFreshFromABadRecordAndKeepsItAside) {
    const std::string good = trainer::write_progress_record(trainer::ReviewProgress{});
    const struct {
        const char* what;
        std::string text;
        bool newer;
    } cases[] = {
        {"empty", "", false},
        {"binary junk", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16), false},
        {"wrong header", "kvr-trainer progress 1\n" + good.substr(good.find('\n') + 1), false},
        {"over 8 KiB", good + std::string(9000, '\n'), false},
        {"cut off", good.substr(0, good.size() - 3), false},
        {"box 9", "kvr-trainer practice 1\nturn 5\nscenario 1 box 9 due 3\n", false},
        {"an unknown card", with_card(good, "scenario 19 starboard box 1 due 0\n"), false},
        {"a later version", "kvr-trainer practice 3\nanything new\n", true},
    };
    // The first picture of a run with nothing kept.
    PracticeStudent nothing_kept(options(true), habits(1));
    const testing_support::Image fresh_picture = screen_of_turn(nothing_kept, 1);
    for (const auto& c : cases) {
        PracticeStudent student(options(true), habits(1));
        student.named_texts()["practice"] = c.text;
        const testing_support::Image picture = screen_of_turn(student, 1);
        EXPECT_EQ(student.turns().size(), 1u) << c.what;
        ASSERT_FALSE(picture.pixels.empty()) << c.what;
        EXPECT_TRUE(picture.pixels == fresh_picture.pixels) << c.what;
        if (c.newer) {
            EXPECT_EQ(student.named_texts()["practice"], c.text) << c.what;
            EXPECT_FALSE(student.named_texts().contains("practice-unreadable")) << c.what;
        } else {
            EXPECT_EQ(student.named_texts()["practice-unreadable"], c.text) << c.what;
            EXPECT_EQ(stored_progress(student).turn, 1) << c.what;
        }
    }
}

// A record of the first version, one line per light picture: the turn and the boxes go on from
// it, and the first save keeps them in the new version.
TEST(Practice, GoesOnFromARecordOfTheFirstVersion) {
    std::string first = "kvr-trainer practice 1\nturn 40\n";
    for (int scenario = 1; scenario <= scenario_count; ++scenario) {
        first += "scenario " + std::to_string(scenario) + " box " +
                 std::string(scenario <= 3 ? "1" : "3") + " due 60\n";
    }
    PracticeStudent student(options(true), habits(1));
    student.named_texts()["practice"] = first;
    std::string first_line;
    student.at_present = [&] {
        if (student.turns().size() == 1 && first_line.empty()) first_line = line_text();
    };
    run_trainer(student);
    EXPECT_EQ(trimmed(first_line),
              "\x9a"
              "bung  Kasten 1:3 2:0 3:15 4:0 5:0");
    ASSERT_EQ(student.turns().size(), 1u);
    EXPECT_LE(student.turns()[0], 3) << "none is due: one of the lowest box";
    EXPECT_FALSE(student.named_texts().contains("practice-unreadable"));
    ASSERT_TRUE(student.named_texts()["practice"].starts_with("kvr-trainer practice 2\n"));
    const trainer::ReviewProgress progress = stored_progress(student);
    EXPECT_EQ(progress.turn, 41);
    EXPECT_EQ(progress.of({10, trainer::Side::starboard}), (trainer::CardReview{3, 60}));
    EXPECT_EQ(progress.of({10, trainer::Side::astern}), trainer::CardReview{});
}

TEST(Practice, RunsOnWhereNothingCanBeKept) {
    PracticeStudent student(options(true), habits(4));
    student.refuse_saving(true);
    const auto end = run_trainer(student);
    EXPECT_FALSE(end.ended);
    EXPECT_EQ(student.turns().size(), 4u);
    EXPECT_GE(student.saves(), 4);
    EXPECT_TRUE(student.named_texts().empty());
}

TEST(Practice, ResetStartsOver) {
    PracticeStudent first(options(true), habits(3));
    run_trainer(first);
    ScriptedDevice::Options again = options(true);
    again.start.practice = false;
    again.start.reset_progress = true;  // practice mode follows from it
    PracticeStudent second(again, habits(1));
    second.named_texts() = first.named_texts();
    std::string first_line;
    second.at_present = [&] {
        if (second.turns().size() == 1 && first_line.empty()) first_line = line_text();
    };
    run_trainer(second);
    EXPECT_EQ(trimmed(first_line),
              "\x9a"
              "bung  Kasten 1:18 2:0 3:0 4:0 5:0");
    EXPECT_EQ(stored_progress(second).turn, 1);
}

TEST(Practice, TheDefaultProgramKeepsNothingAndShowsNoPracticeLine) {
    PracticeStudent student(options(false), habits(3));
    student.named_texts()["practice"] = "anything";
    run_trainer(student);
    EXPECT_EQ(student.saves(), 0);
    EXPECT_EQ(student.named_texts().size(), 1u);
    EXPECT_TRUE(testing_support::cells_blank(framebuffer(), line_row, line_column, line_cells));
}

}  // namespace
