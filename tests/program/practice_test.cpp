// Practice mode on the scripted device: the schedule in whole turns, the progress kept between
// runs, bad kept progress, and the row its lines use.
#include "trainer/practice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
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
    if (practice) o.start.set = {"practice"};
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
                      "0/18 " + std::string(t.practice.known) + "  1:18 2:0 3:0 4:0 5:0");
            const std::string rule(t.practice.rules[static_cast<size_t>(scenario)]);
            const std::string lights(t.practice.lights[static_cast<size_t>(scenario)]);
            const std::string shown = trimmed(line_text());
            EXPECT_EQ(shown, rule + ": " + lights);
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
        // The second run says once that it found what the first one kept.
        EXPECT_EQ(trimmed(first_line), run == 0 ? "0/18 sicher  1:18 2:0 3:0 4:0 5:0"
                                                : "\x9a"
                                                  "bungsstand geladen: 0/18 sicher");
    }
}

// A good record with one more card line.
std::string with_card(const std::string& good, const std::string& line) { return good + line; }

// Whatever is wrong with a kept record: nothing to the pictures but the notice; a fresh start;
// the record itself kept aside.
TEST(Practice, StartsFreshFromABadRecordAndKeepsItAside) {
    const std::string good = trainer::write_progress_record(trainer::ReviewProgress{});
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"binary junk", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16)},
        {"wrong header", "kvr-trainer progress 1\n" + good.substr(good.find('\n') + 1)},
        {"cut off", good.substr(0, good.size() - 3)},
        {"box 9", "kvr-trainer practice 1\nturn 5\nscenario 1 box 9 due 3\n"},
        {"an unknown card", with_card(good, "scenario 19 starboard box 1 due 0\n")},
    };
    // The first picture of a run with nothing kept, above the practice row.
    const auto above_the_row = [](const testing_support::Image& image) {
        return testing_support::crop(image, 0, 0, image.width, (line_row - 1) * 14).pixels;
    };
    PracticeStudent nothing_kept(options(true), habits(1));
    const auto fresh_picture = above_the_row(screen_of_turn(nothing_kept, 1));
    for (const auto& c : cases) {
        PracticeStudent student(options(true), habits(1));
        student.named_texts()["practice"] = c.text;
        const testing_support::Image picture = screen_of_turn(student, 1);
        EXPECT_EQ(student.turns().size(), 1u) << c.what;
        ASSERT_FALSE(picture.pixels.empty()) << c.what;
        EXPECT_TRUE(above_the_row(picture) == fresh_picture) << c.what;
        EXPECT_EQ(student.named_texts()["practice-unreadable-1"], c.text) << c.what;
        EXPECT_EQ(stored_progress(student).turn, 1) << c.what;
    }
}

// The practice row at the first question of every turn, and the result the first offer of the
// turn hands the page's strip: what the progress line says, or the notice instead.
struct TurnRows {
    std::vector<std::string> rows;     // index 0: turn 1
    std::vector<std::string> results;  // index 0: turn 1
};

TurnRows run_with_rows(PracticeStudent& student, const std::string& shots = "") {
    TurnRows seen;
    student.at_present = [&] {
        if (student.turns().size() > seen.rows.size()) {
            seen.rows.push_back(trimmed(line_text()));
            if (!shots.empty()) {
                testing_support::write_png(
                    shots + "-turn" + std::to_string(seen.rows.size()) + ".png",
                    testing_support::current_image());
            }
        }
    };
    run_trainer(student);
    student.at_present = {};
    const std::string vessel_question(trainer::texts().choices.vessel_question);
    std::string before;
    for (const auto& offer : student.offered()) {
        if (offer.choices.question == vessel_question && before != vessel_question) {
            seen.results.push_back(offer.choices.result);
        }
        before = offer.choices.question;
    }
    return seen;
}

// The progress line and the line that says a kept progress was found fit the row with every
// count of two digits, for the light pictures' 18 cards as for the 72 of every side; a card
// counts as known from the third box on.
TEST(PracticeRow, TheProgressLinesFitWithTwoDigitCounts) {
    const struct {
        trainer::BoxCounts counts;
        const char* german;
        const char* english;
    } cases[] = {
        {{3, 5, 4, 2, 4}, "10/18 sicher  1:3 2:5 3:4 4:2 5:4", "10/18 known  1:3 2:5 3:4 4:2 5:4"},
        {{0, 0, 0, 0, 18},
         "18/18 sicher  1:0 2:0 3:0 4:0 5:18",
         "18/18 known  1:0 2:0 3:0 4:0 5:18"},
        {{14, 14, 14, 14, 16},
         "44/72 sicher  1:14 2:14 3:14 4:14 5:16",
         "44/72 known  1:14 2:14 3:14 4:14 5:16"},
    };
    for (const auto& c : cases) {
        for (const Edition edition : {Edition::german, Edition::english}) {
            trainer::use_texts(edition);
            const std::string line = trainer::progress_line(c.counts);
            EXPECT_EQ(line, edition == Edition::german ? c.german : c.english);
            EXPECT_LE(line.size(), static_cast<size_t>(line_cells)) << line;
            const std::string found = trainer::progress_found_line(c.counts);
            EXPECT_LE(found.size(), static_cast<size_t>(line_cells)) << found;
            EXPECT_TRUE(found.ends_with(line.substr(0, line.find("  ")))) << found;
        }
    }
    trainer::use_texts(Edition::german);
    EXPECT_EQ(trainer::progress_found_line({3, 5, 4, 2, 4}),
              "\x9a"
              "bungsstand geladen: 10/18 sicher");
}

// A kept progress is said to be found once, at the first turn's first question, on the row and
// on the page's strip; the second turn shows the progress line.
TEST(Practice, SaysOnceThatTheKeptProgressWasFound) {
    for (const Edition edition : {Edition::german, Edition::english}) {
        PracticeStudent first(options(true, edition), habits(2));
        run_trainer(first);
        PracticeStudent second(options(true, edition, 12 * 360000 + 555), habits(2));
        second.named_texts() = first.named_texts();
        const TurnRows seen = run_with_rows(second);
        ASSERT_EQ(seen.rows.size(), 2u);
        const trainer::Texts& t = trainer::texts_of(edition);
        const std::string known = "0/18 " + std::string(t.practice.known);
        EXPECT_EQ(seen.rows[0], std::string(t.practice.progress_found) + known);
        ASSERT_EQ(seen.results.size(), 2u);
        EXPECT_EQ(seen.results[0], seen.rows[0]);
        // Two cards right in the first run, one more in the first turn of this one.
        EXPECT_EQ(seen.rows[1], known + "  1:15 2:3 3:0 4:0 5:0");
    }
}

bool is_progress_line(const std::string& row) {
    return row.find(" " + std::string(trainer::texts().practice.known) + "  1:") !=
           std::string::npos;
}

// With KVR_PRACTICE_SHOTS set to a folder, the table below writes the screen of every turn
// there, for a look at each notice.
std::string shot_name(const std::string& what, Edition edition) {
    const char* folder = std::getenv("KVR_PRACTICE_SHOTS");
    if (!folder) return "";
    std::string name = what;
    std::replace(name.begin(), name.end(), ' ', '_');
    return std::string(folder) + "/" + (edition == Edition::german ? "de-" : "en-") + name;
}

using Notices = trainer::Texts::Practice::Notices;
using Notice = std::string_view Notices::*;

// Every way the progress cannot be read or kept: the notice on the practice row and on the
// strip for one turn, the progress line in the others, what stays kept and what is kept aside.
TEST(PracticeRecord, SaysOnTheRowForOneTurnWhatBecameOfTheProgress) {
    using screen::Keeping;
    const std::string good = trainer::write_progress_record(trainer::ReviewProgress{});
    const std::string damaged = "kvr-trainer practice 1\nturn 5\nscenario 1 box 9 due 3\n";
    const std::string newer = "kvr-trainer practice 99\nanything new\n";
    const std::string large = good + std::string(9000, '\n');
    const struct Case {
        const char* what;
        std::optional<std::string> kept;           // the record before the run
        std::optional<Keeping> spoiled;            // how reading it fails
        std::optional<Keeping> saving;             // how every keep fails
        Notice notice;                             // what the row says, or nothing
        int turn;                                  // in this turn (1: the first)
        std::map<std::string, std::string> after;  // kept after the run ("*": the run's own)
    } cases[] = {
        {"nothing kept", {}, {}, {}, nullptr, 0, {{"practice", "*"}}},
        {"damaged",
         damaged,
         {},
         {},
         &Notices::unreadable_kept,
         1,
         {{"practice", "*"}, {"practice-unreadable-1", damaged}}},
        {"empty",
         "",
         {},
         {},
         &Notices::unreadable_kept,
         1,
         {{"practice", "*"}, {"practice-unreadable-1", ""}}},
        {"over 8 KiB",
         large,
         {},
         {},
         &Notices::unreadable_kept,
         1,
         {{"practice", "*"}, {"practice-unreadable-1", large}}},
        {"unreadable",
         "x",
         Keeping::unreadable,
         {},
         &Notices::unreadable_kept,
         1,
         {{"practice", "*"}, {"practice-unreadable-1", "x"}}},
        {"too large",
         "x",
         Keeping::too_large,
         {},
         &Notices::too_large_kept,
         1,
         {{"practice", "*"}, {"practice-unreadable-1", "x"}}},
        {"a link", good, Keeping::not_plain, {}, &Notices::not_usable, 1, {{"practice", good}}},
        {"a later version", newer, {}, {}, &Notices::newer_not_kept, 1, {{"practice", newer}}},
        {"damaged where nothing can be kept",
         damaged,
         {},
         Keeping::read_only,
         &Notices::unreadable_not_kept,
         1,
         {{"practice", damaged}}},
        {"storage full", good, {}, Keeping::full, &Notices::full, 2, {{"practice", good}}},
        {"read-only", good, {}, Keeping::read_only, &Notices::read_only, 2, {{"practice", good}}},
        {"no storage", {}, {}, Keeping::nowhere, &Notices::nowhere, 2, {}},
        {"failing storage", {}, {}, Keeping::failed, &Notices::failed, 2, {}},
    };
    for (const Edition edition : {Edition::german, Edition::english}) {
        for (const Case& c : cases) {
            PracticeStudent student(options(true, edition), habits(3));
            if (c.kept) student.named_texts()["practice"] = *c.kept;
            if (c.spoiled) student.spoil_named_text("practice", *c.spoiled);
            if (c.saving) student.refuse_saving(true, *c.saving);
            const TurnRows seen = run_with_rows(student, shot_name(c.what, edition));
            ASSERT_EQ(seen.rows.size(), 3u) << c.what;
            ASSERT_EQ(seen.results.size(), 3u) << c.what;
            const std::string notice =
                c.notice ? std::string(trainer::texts().practice.notices.*c.notice) : "";
            // A good record that is read says first that it was found.
            const bool found = c.kept == good && !c.spoiled;
            for (int turn = 1; turn <= 3; ++turn) {
                const std::string& row = seen.rows[static_cast<size_t>(turn) - 1];
                const std::string& result = seen.results[static_cast<size_t>(turn) - 1];
                if (turn == c.turn) {
                    EXPECT_EQ(row, notice) << c.what << " turn " << turn;
                    EXPECT_EQ(result, notice) << c.what << " turn " << turn;
                } else if (turn == 1 && found) {
                    EXPECT_TRUE(row.starts_with(trainer::texts().practice.progress_found)) << row;
                    EXPECT_EQ(result, row) << c.what;
                } else {
                    EXPECT_TRUE(is_progress_line(row)) << c.what << " turn " << turn << ": " << row;
                    EXPECT_EQ(result, "") << c.what << " turn " << turn;
                }
            }
            std::map<std::string, std::string> after;
            for (const auto& [name, text] : student.named_texts()) {
                const bool runs_own = c.after.contains(name) && c.after.at(name) == "*";
                after[name] = runs_own ? "*" : text;
                if (runs_own) {
                    EXPECT_EQ(stored_progress(student).turn, 3) << c.what;
                }
            }
            EXPECT_EQ(after, c.after) << c.what;
        }
    }
}

TEST(PracticeRecord, EveryNoticeFitsTheRow) {
    for (const Edition edition : {Edition::german, Edition::english}) {
        const Notices& n = trainer::texts_of(edition).practice.notices;
        for (const std::string_view notice :
             {n.unreadable_kept, n.too_large_kept, n.unreadable_not_kept, n.newer_not_kept,
              n.not_usable, n.full, n.read_only, n.nowhere, n.failed, n.deleted, n.reset_kept,
              n.other_copy}) {
            EXPECT_FALSE(notice.empty());
            EXPECT_LE(notice.size(), static_cast<size_t>(line_cells)) << notice;
        }
    }
}

// Five damaged records in a row, one each run: none replaces the copy of another, and the
// newest three stay.
TEST(PracticeRecord, KeepsEachDamagedRecordUnderItsOwnName) {
    std::map<std::string, std::string, std::less<>> kept;
    for (int run = 1; run <= 5; ++run) {
        PracticeStudent student(options(true), habits(1));
        student.named_texts() = kept;
        student.named_texts()["practice"] = "damaged " + std::to_string(run) + "\n";
        run_trainer(student);
        kept = student.named_texts();
        if (run == 2) {
            EXPECT_EQ(kept["practice-unreadable-1"], "damaged 1\n");
            EXPECT_EQ(kept["practice-unreadable-2"], "damaged 2\n");
        }
    }
    std::map<std::string, std::string, std::less<>> copies = kept;
    copies.erase("practice");
    EXPECT_EQ(copies, (std::map<std::string, std::string, std::less<>>{
                          {"practice-unreadable-3", "damaged 3\n"},
                          {"practice-unreadable-4", "damaged 4\n"},
                          {"practice-unreadable-5", "damaged 5\n"}}));
}

// A record removed while the program practises (the file deleted, the site's data cleared) is
// not written back: the run starts afresh and says so once.
TEST(PracticeRecord, ARecordRemovedMeanwhileIsNotWrittenBack) {
    for (const Edition edition : {Edition::german, Edition::english}) {
        PracticeStudent first(options(true, edition), habits(5));
        run_trainer(first);
        PracticeStudent student(options(true, edition, 12 * 360000 + 555), habits(4));
        student.named_texts() = first.named_texts();
        int updates = 0;
        student.at_update = [&](ScriptedDevice::NamedTexts& texts) {
            if (++updates == 2) texts.clear();
        };
        const TurnRows seen = run_with_rows(student, shot_name("deleted", edition));
        ASSERT_EQ(seen.rows.size(), 4u);
        EXPECT_TRUE(is_progress_line(seen.rows[1]));
        EXPECT_EQ(seen.rows[2], trainer::texts().practice.notices.deleted);
        EXPECT_TRUE(is_progress_line(seen.rows[3]));
        // Only the fresh progress of the last turns is kept.
        EXPECT_EQ(stored_progress(student).turn, 2);
    }
    EXPECT_EQ(trainer::german_texts().practice.notices.deleted, "Stand gel\x94scht, neu begonnen");
}

// Another copy of the program practising beside this one: before each of this run's saves it
// kept a turn of its own, in which it knew a scenario this run has not played. Each save
// merges: the turns add up, every card holds the later answer of the two, and the row says
// once that another copy practises too.
TEST(PracticeRecord, MergesWhatAnotherCopyKeptMeanwhile) {
    for (const Edition edition : {Edition::german, Edition::english}) {
        PracticeStudent student(options(true, edition), habits(4));
        std::vector<int> theirs;
        student.at_update = [&](ScriptedDevice::NamedTexts& texts) {
            trainer::ReviewProgress other;
            if (texts.contains("practice")) {
                other = trainer::read_progress_record(texts["practice"]).progress;
            }
            ++other.turn;
            int scenario = scenario_count;
            while (std::count(student.turns().begin(), student.turns().end(), scenario) ||
                   std::count(theirs.begin(), theirs.end(), scenario)) {
                --scenario;
            }
            theirs.push_back(scenario);
            other.of({scenario, trainer::Side::starboard}) = {4, other.turn + 24, other.turn};
            texts["practice"] = trainer::write_progress_record(other);
        };
        const TurnRows seen = run_with_rows(student, shot_name("other copy", edition));
        ASSERT_EQ(seen.rows.size(), 4u);
        EXPECT_TRUE(is_progress_line(seen.rows[0]));
        EXPECT_EQ(seen.rows[1], trainer::texts().practice.notices.other_copy);
        EXPECT_TRUE(is_progress_line(seen.rows[2]));
        EXPECT_TRUE(is_progress_line(seen.rows[3]));
        const trainer::ReviewProgress kept = stored_progress(student);
        EXPECT_EQ(kept.turn, 8);
        for (const int scenario : student.turns()) {
            const trainer::CardReview& card = kept.of({scenario, trainer::Side::starboard});
            EXPECT_EQ(card.box, 2) << scenario;
            EXPECT_GE(card.changed, 2) << scenario;
        }
        for (const int scenario : theirs) {
            EXPECT_EQ(kept.of({scenario, trainer::Side::starboard}).box, 4) << scenario;
        }
    }
    EXPECT_EQ(trainer::german_texts().practice.notices.other_copy,
              "Zweite Kopie \x81"
              "bt mit, Stand vereint");
}

// Starting over changes nothing before the first save, which keeps the old record aside, of
// this version or a later one, beside the copies of resets before.
TEST(PracticeRecord, AResetKeepsTheOldRecordAsideAtItsFirstSave) {
    PracticeStudent first(options(true), habits(3));
    run_trainer(first);
    const std::string old = first.named_texts()["practice"];
    for (const std::string& before : {old, std::string("kvr-trainer practice 99\nnew\n")}) {
        ScriptedDevice::Options again = options(true);
        again.start.set = {"reset-progress"};  // practice mode follows from it
        PracticeStudent second(again, habits(2));
        second.named_texts()["practice"] = before;
        second.named_texts()["practice-reset-4"] = "an older reset";
        std::string kept_in_first_turn;
        second.at_present = [&] {
            if (second.turns().size() == 1 && kept_in_first_turn.empty()) {
                kept_in_first_turn = second.named_texts()["practice"];
            }
        };
        run_trainer(second);
        EXPECT_EQ(kept_in_first_turn, before);
        PracticeStudent third(again, habits(2));
        third.named_texts()["practice"] = before;
        third.named_texts()["practice-reset-4"] = "an older reset";
        const TurnRows seen = run_with_rows(third, shot_name("reset", Edition::german));
        ASSERT_EQ(seen.rows.size(), 2u);
        EXPECT_EQ(seen.rows[0], "0/18 sicher  1:18 2:0 3:0 4:0 5:0");
        EXPECT_EQ(seen.rows[1], "Alter Stand aufbewahrt");
        EXPECT_EQ(third.named_texts()["practice-reset-5"], before);
        EXPECT_EQ(third.named_texts()["practice-reset-4"], "an older reset");
        EXPECT_EQ(stored_progress(third).turn, 2);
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
              "bungsstand geladen: 15/18 sicher");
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

TEST(Practice, TheDefaultProgramKeepsNothingAndShowsNoPracticeLine) {
    PracticeStudent student(options(false), habits(3));
    student.named_texts()["practice"] = "anything";
    run_trainer(student);
    EXPECT_EQ(student.saves(), 0);
    EXPECT_EQ(student.named_texts().size(), 1u);
    EXPECT_TRUE(testing_support::cells_blank(framebuffer(), line_row, line_column, line_cells));
}

}  // namespace
