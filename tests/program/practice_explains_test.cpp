// Practice mode explains a question that is answered wrong twice: the right answer's entry is
// marked yellow and the retry text says it; further wrong keys keep it shown and the right key
// goes on. The faithful default asks again as before. Whole turns on the scripted device, one
// case for each kind of question, in both editions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/answer_cells.h"
#include "tests/support/cells.h"
#include "tests/support/picture.h"
#include "tests/support/right_answers.h"
#include "tests/support/run.h"
#include "tests/support/screen_waits.h"
#include "trainer/progress_record.h"
#include "trainer/state.h"
#include "trainer/texts.h"

namespace {

using screen::Edition;
using testing_support::AnswerCell;
using testing_support::shows;
using testing_support::Wait;
using testing_support::WatchedDevice;

constexpr int yellow = 14, magenta = 13, red = 12, green = 10;

struct ExplainCase {
    const char* name;
    Wait wait;
    int scenario;
    std::string before;  // the keys after the first picture's continue bar, up to the question
    std::string wrong;   // at least two wrong answers
    std::string right;   // what the screen says is right, and the keys that go on
    std::vector<AnswerCell> (*marked)(const trainer::TrainerState& names);
};

std::vector<AnswerCell> vessel_0(const trainer::TrainerState& n) {
    return {testing_support::vessel_cell(0, n)};
}
std::vector<AnswerCell> state_4(const trainer::TrainerState& n) {
    return {testing_support::state_cell(4, n)};
}
std::vector<AnswerCell> shape_3(const trainer::TrainerState&) {
    return {testing_support::day_signal_cell(3)};
}
std::vector<AnswerCell> shapes_1_6(const trainer::TrainerState&) {
    return {testing_support::day_signal_cell(1), testing_support::day_signal_cell(6)};
}
std::vector<AnswerCell> shape_6(const trainer::TrainerState&) {
    return {testing_support::day_signal_cell(6)};
}
// No day signal: where a right 0 turns green, below the numbers.
std::vector<AnswerCell> no_shape(const trainer::TrainerState&) {
    const testing_support::ScreenText& none = testing_support::screen_words().no_day_signal_right;
    return {{none.row, none.column, std::string(none.text)}};
}
std::vector<AnswerCell> fog_3(const trainer::TrainerState& n) {
    return {testing_support::fog_signal_cell(3, n)};
}

// Scenario 15: any vessel (0) at anchor (4), shape 1, fog signal 3. Scenario 8: the trawler
// (5) not making way (3), then at anchor (4). Scenario 1 (1, 1): no day signal. Scenario 16
// (0, 5): shape 3. Scenario 17 (3, 4): shapes 1 and 6.
const std::vector<ExplainCase> cases{
    {"vessel", Wait::vessel, 15, "", "123", "0", vessel_0},
    {"state", Wait::state, 15, "0", "52", "4", state_4},
    {"further_possibility", Wait::further, 8, "53", "125", "4", state_4},
    {"day_signal", Wait::day, 16, "05", "128", "3", shape_3},
    {"day_signal_wrong_0_second", Wait::day, 16, "05", "20", "3", shape_3},
    {"no_day_signal", Wait::day, 1, "11", "357", "0", no_shape},
    {"first_of_two_day_signals", Wait::day, 17, "34", "208", "16", shapes_1_6},
    {"second_of_two_day_signals", Wait::second_day, 17, "341", "240", "6", shape_6},
    {"fog_signal", Wait::fog, 15, "041", "124", "3", fog_3},
};

void PrintTo(const ExplainCase& c, std::ostream* os) { *os << c.name; }

struct Outcome {
    testing_support::RunEnd end;
    std::vector<screen::RecordedChoices> offered;
    std::string named_progress;
    std::string sounds;  // B bell, H the right tone, L the wrong one
};

// The title's bar, the silhouette question and the first picture's bar, then `keys`.
Outcome run_keys(Edition edition, bool practice, int scenario, const std::string& keys) {
    screen::ScriptedDevice::Options options;
    options.start.edition = edition;
    if (practice) options.start.set = {"practice"};
    WatchedDevice device(options);
    const trainer::Texts& t = trainer::texts_of(edition);
    const std::string start = " " + std::string(t.keys.without_silhouette) + " ";
    for (const char key : start + keys) device.add_key(0, std::string(1, key));
    Outcome run;
    run.end = testing_support::run_trainer_showing(device, scenario);
    run.offered = device.offered();
    run.named_progress = device.named_texts()["practice"];
    for (const screen::RecordedSound& sound : device.sounds()) {
        const bool bell = sound.kind == screen::RecordedSound::Kind::bell;
        run.sounds += bell ? 'B' : sound.frequency == 900 ? 'H' : 'L';
    }
    return run;
}

// What the retry row says: the words, then the right key or keys.
void expect_says(Edition edition, const testing_support::ScreenText& retry,
                 const std::string& right) {
    const trainer::Texts::Retries& t = trainer::texts_of(edition).retries;
    const std::string words(t.answer_is.front().text);
    EXPECT_TRUE(shows(retry.row, retry.column, words, yellow));
    int column = retry.column + static_cast<int>(words.size());
    for (size_t i = 0; i < right.size(); ++i) {
        if (i > 0) {
            EXPECT_TRUE(shows(retry.row, column, t.either_or, yellow));
            column += static_cast<int>(t.either_or.size());
        }
        EXPECT_TRUE(shows(retry.row, column, std::string(1, right[i]), magenta));
        ++column;
    }
}

class PracticeExplains : public testing::TestWithParam<ExplainCase> {};

TEST_P(PracticeExplains, AfterTheSecondWrongAnswer) {
    const ExplainCase& c = GetParam();
    for (const Edition edition : {Edition::german, Edition::english}) {
        SCOPED_TRACE(edition == Edition::german ? "German" : "English");
        const testing_support::ReadingEdition reading(edition);
        const testing_support::ScreenText retry = testing_support::retry_text(c.wait);
        const trainer::TrainerState& names = testing_support::start_up_texts();
        const std::vector<AnswerCell> marked = c.marked(names);
        const trainer::Texts::Retries& t = trainer::texts_of(edition).retries;
        const std::string words(t.answer_is.front().text);

        // The first wrong key: the retry text of today, nothing marked.
        run_keys(edition, true, c.scenario, c.before + c.wrong.substr(0, 1));
        for (const AnswerCell& cell : marked) {
            EXPECT_FALSE(testing_support::stands(testing_support::framebuffer(), cell.row,
                                                 cell.column, cell.text, yellow));
        }
        EXPECT_NE(testing_support::text_at(retry.row, retry.column, static_cast<int>(words.size())),
                  words);

        // From the second on, with any further wrong keys: the right answer shown.
        for (size_t wrong = 2; wrong <= c.wrong.size(); ++wrong) {
            SCOPED_TRACE(std::to_string(wrong) + " wrong keys");
            const Outcome run =
                run_keys(edition, true, c.scenario, c.before + c.wrong.substr(0, wrong));
            EXPECT_FALSE(run.end.ended);
            for (const AnswerCell& cell : marked) {
                EXPECT_TRUE(shows(cell.row, cell.column, cell.text, yellow));
            }
            expect_says(edition, retry, c.right);
            // The strip hears it too.
            const std::string& result = run.offered.back().choices.result;
            EXPECT_NE(result.find(words), std::string::npos) << result;
            // The same sounds as the faithful program makes for the same keys.
            const std::string keys = c.before + c.wrong.substr(0, wrong);
            EXPECT_EQ(run.sounds, run_keys(edition, false, c.scenario, keys).sounds);
        }

        // The right key goes on: green, the other right answer of a pair back as it was.
        const Outcome on =
            run_keys(edition, true, c.scenario, c.before + c.wrong + c.right.substr(0, 1));
        EXPECT_FALSE(on.end.ended);
        EXPECT_TRUE(shows(marked.front().row, marked.front().column, marked.front().text, green));
        for (size_t i = 1; i < marked.size(); ++i) {
            EXPECT_TRUE(shows(marked[i].row, marked[i].column, marked[i].text, magenta));
        }
        EXPECT_NE(on.offered.back().choices.question,
                  run_keys(edition, true, c.scenario, c.before + c.wrong)
                      .offered.back()
                      .choices.question);
    }
}

// The faithful program asks again after every wrong key, as it always did.
TEST_P(PracticeExplains, NotInTheFaithfulProgram) {
    const ExplainCase& c = GetParam();
    const testing_support::ScreenText retry = testing_support::retry_text(c.wait);
    // Taken before the run: reading the names runs a start-up of its own.
    const std::vector<AnswerCell> marked = c.marked(testing_support::start_up_texts());
    const Outcome run = run_keys(Edition::german, false, c.scenario, c.before + c.wrong);
    EXPECT_FALSE(run.end.ended);
    for (const AnswerCell& cell : marked) {
        EXPECT_FALSE(testing_support::stands(testing_support::framebuffer(), cell.row, cell.column,
                                             cell.text, yellow));
    }
    if (c.wait == Wait::day && c.wrong.back() == '0') {
        EXPECT_TRUE(shows(testing_support::screen_words().no_day_signal_wrong.back().row,
                          testing_support::screen_words().no_day_signal_wrong.back().column,
                          testing_support::screen_words().no_day_signal_wrong.back().text, red));
    } else {
        EXPECT_TRUE(shows(retry.row, retry.column, retry.text, retry.colour));
    }
    const std::string words(trainer::texts_of(Edition::german).retries.answer_is.front().text);
    EXPECT_EQ(run.offered.back().choices.result.find(words), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Questions, PracticeExplains, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<ExplainCase>& info) {
                             return std::string(info.param.name);
                         });

// A key that repeats the answer before (the state at the further possibility, the first shape
// as the second) is no wrong answer: it does not count, and once the right answer is shown it
// leaves it shown.
TEST(PracticeExplains, ARepeatedAnswerDoesNotCount) {
    const struct {
        Wait wait;
        int scenario;
        std::string before;
        char repeat;
        AnswerCell marked;
    } repeats[] = {
        {Wait::further, 8, "53", '3', testing_support::state_cell(4)},
        {Wait::second_day, 17, "341", '1', testing_support::day_signal_cell(6)},
    };
    const std::string words(trainer::german_texts().retries.answer_is.front().text);
    for (const auto& r : repeats) {
        SCOPED_TRACE(testing_support::wait_name(r.wait));
        const testing_support::ScreenText retry = testing_support::retry_text(r.wait);
        // One wrong key and the repeat: not yet.
        run_keys(Edition::german, true, r.scenario, r.before + "2" + r.repeat);
        EXPECT_FALSE(testing_support::stands(testing_support::framebuffer(), r.marked.row,
                                             r.marked.column, r.marked.text, yellow));
        // Two wrong keys, then the repeat: still shown.
        run_keys(Edition::german, true, r.scenario, r.before + "25" + r.repeat);
        EXPECT_TRUE(shows(r.marked.row, r.marked.column, r.marked.text, yellow));
        EXPECT_TRUE(shows(retry.row, retry.column, words, yellow));
    }
}

// A scenario whose right answer had to be shown counts as missed: it stays in the first box,
// where a turn answered right at once moves it on.
TEST(PracticeExplains, TheScenarioCountsAsMissed) {
    const auto progress_after = [](const std::string& vessel_keys) {
        const auto r = testing_support::right_answers(15);
        const std::string rest = r.all().substr(1) + " ";
        const Outcome run = run_keys(Edition::german, true, 15, vessel_keys + rest);
        const trainer::ProgressRecord record = trainer::read_progress_record(run.named_progress);
        EXPECT_EQ(record.status, trainer::ProgressRecord::Status::loaded);
        return record.progress.of({15, trainer::Side::starboard}).box;
    };
    EXPECT_EQ(progress_after("0"), 2);
    EXPECT_EQ(progress_after("120"), 1);
}

}  // namespace
