// The marking every question shares: a wrong answer is red for a moment, with the low tone,
// then stands in the question's rest colour beside its retry text; a right answer is green
// and the other answers take the rest colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/program/question_support.h"
#include "tests/support/answer_cells.h"
#include "tests/support/screen_waits.h"

namespace {

using question_tests::ColourWatch;
using question_tests::run_question;
using question_tests::WatchedDevice;
using testing_support::AnswerCell;
using testing_support::shows;
using testing_support::Wait;

constexpr int red = 12, green = 10, grey = 7, magenta = 13, white = 15;

// The question that asks at each wait, run on its own.
std::function<trainer::VesselResult()> question_at(Wait wait) {
    switch (wait) {
        case Wait::vessel:
            return trainer::ask_vessel_question;
        case Wait::state:
        case Wait::further:
            return question_tests::answered_after(trainer::ask_state_question);
        case Wait::day:
        case Wait::second_day:
            return question_tests::answered_after(trainer::ask_day_signal_question);
        default:
            return question_tests::answered_after(trainer::ask_fog_signal_question);
    }
}

// Where answer k stands at each wait. The names come from a start-up of their own, so cells
// are taken before a question runs.
AnswerCell cell_at(Wait wait, int k) {
    switch (wait) {
        case Wait::vessel:
            return testing_support::vessel_cell(k);
        case Wait::state:
        case Wait::further:
            return testing_support::state_cell(k);
        case Wait::day:
        case Wait::second_day:
            return testing_support::day_signal_cell(k);
        default:
            return testing_support::fog_signal_cell(k);
    }
}

struct WrongCase {
    Wait wait;
    int scenario;
    std::vector<std::string> keys;  // the last one the wrong answer
    int rest_colour;
    const char* sounds;  // B bell, H right, L wrong: the retry bell last where there is one
};

TEST(WrongAnswer, RedForAMomentThenTheRestColourAndTheRetryText) {
    const WrongCase cases[] = {
        {Wait::vessel, 1, {"2"}, white, "BL"},         {Wait::state, 1, {"5"}, white, "BLB"},
        {Wait::further, 8, {"3", "2"}, grey, "BHBLB"}, {Wait::day, 1, {"3"}, magenta, "BLB"},
        {Wait::fog, 15, {"2"}, white, "BLB"},
    };
    for (const WrongCase& c : cases) {
        SCOPED_TRACE(testing_support::wait_name(c.wait));
        const AnswerCell cell = cell_at(c.wait, c.keys.back()[0] - '0');
        WatchedDevice device;
        const ColourWatch watch(device, cell.row, cell.column, static_cast<int>(cell.text.size()));
        run_question(device, c.scenario, question_at(c.wait), c.keys);

        const auto& changes = watch.changes;
        const auto red_change =
            std::find_if(changes.begin(), changes.end(),
                         [](const auto& change) { return change.colour == red; });
        ASSERT_NE(red_change, changes.end()) << "never red";
        ASSERT_EQ(red_change + 2, changes.end()) << "red, then the rest colour for good";
        const auto back = red_change + 1;
        EXPECT_EQ(back->colour, c.rest_colour);
        EXPECT_TRUE(question_tests::lasted_wrong_pause(back->at - red_change->at));
        EXPECT_TRUE(shows(cell.row, cell.column, cell.text, c.rest_colour));
        const testing_support::ScreenText& retry = testing_support::retry_text(c.wait);
        EXPECT_TRUE(shows(retry.row, retry.column, retry.text, retry.colour));

        const std::string sounds = question_tests::sound_letters(device);
        ASSERT_EQ(sounds, c.sounds);
        EXPECT_NEAR(device.sounds()[sounds.find('L')].start, red_change->at, 0.01)
            << "the low tone with the red";
        if (sounds.back() == 'B') {
            EXPECT_GE(device.sounds().back().start, back->at - 0.01) << "the retry bell after it";
        }
    }
}

struct RightCase {
    Wait wait;
    int scenario;
    std::vector<std::string> keys;
    int first, last;         // the answers on screen
    std::vector<int> right;  // green at the end
    int rest_colour;
};

TEST(RightAnswer, GreenAndTheOthersInTheRestColour) {
    const RightCase cases[] = {
        {Wait::vessel, 15, {"0"}, 0, 9, {0}, grey},
        {Wait::state, 15, {"4"}, 1, 5, {4}, grey},
        {Wait::further, 8, {"3", "4"}, 1, 5, {3, 4}, grey},
        {Wait::day, 16, {"3"}, 1, 8, {3}, magenta},
        {Wait::second_day, 17, {"6", "1"}, 1, 8, {1, 6}, magenta},
        {Wait::fog, 15, {"3"}, 1, 4, {3}, grey},
    };
    for (const RightCase& c : cases) {
        SCOPED_TRACE(testing_support::wait_name(c.wait));
        std::vector<AnswerCell> cells;
        for (int k = c.first; k <= c.last; ++k) cells.push_back(cell_at(c.wait, k));
        WatchedDevice device;
        run_question(device, c.scenario, question_at(c.wait), c.keys);
        for (int k = c.first; k <= c.last; ++k) {
            const bool right = std::find(c.right.begin(), c.right.end(), k) != c.right.end();
            const AnswerCell& cell = cells[static_cast<size_t>(k - c.first)];
            EXPECT_TRUE(shows(cell.row, cell.column, cell.text, right ? green : c.rest_colour))
                << "answer " << k;
        }
        EXPECT_EQ(question_tests::sound_letters(device).find('L'), std::string::npos);
    }
}

}  // namespace
