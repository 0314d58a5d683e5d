// What the day-signal question shows: the number row, the prompt, the answer 0 for none and the
// two shapes of scenario 17. The marking of a shape itself is in question_marking_test.cpp.
#include <gtest/gtest.h>

#include <algorithm>

#include "screen/readback.h"
#include "tests/program/question_support.h"

namespace {

using question_tests::ColourWatch;
using question_tests::run_question;
using question_tests::WatchedDevice;
using testing_support::cells_blank;
using testing_support::shows;

// Runs the day-signal question for a given scenario with a list of keys, then reads text and
// colours back from the screen cells. An empty key list shows the first prompt; longer lists show
// what stands after the last key. The accepted answer depends on the scenario: 0 in 1, shape 2 in
// 3, shape 3 in 16, shapes 1 and 6 in 17. Colours that pass during a run are recorded by
// ColourWatch objects, which are built before run_question starts.
const auto day_question = question_tests::answered_after(trainer::ask_day_signal_question);

// Three cells wide, the same span number_colour reads, so shape 1 fills columns 5 to 7 and shape 8
// columns 33 to 35.
std::string number_text(int k) { return " " + std::to_string(k) + " "; }

// The colour in which shape k's number stands.
int number_colour(int k) { return testing_support::text_colour(18, 4 * k + 1, 3); }

TEST(DaySignalQuestion, NumbersUnderTheShapesAndPrompt) {
    WatchedDevice device;
    run_question(device, 3, day_question, {});
    for (int k = 1; k <= 8; ++k) EXPECT_TRUE(shows(18, 4 * k + 1, number_text(k), 13));
    EXPECT_TRUE(cells_blank(18, 1, 4));
    // The three pieces join without a gap: 8 cells from column 4, 10 from 12 and 16 from 22,
    // ending at column 37.
    EXPECT_TRUE(shows(20, 4, "w\x84hlen: ", 14));
    EXPECT_TRUE(shows(20, 12, "1...8 , 0 ", 13));
    EXPECT_TRUE(shows(20, 22, "= kein Tagsignal", 15));
    EXPECT_EQ(screen::pixel_attribute(20, 180), 11) << "the panel's frame";
}

TEST(DaySignalQuestion, NoneRightIsShownGreenBelowTheNumbers) {
    WatchedDevice device;
    run_question(device, 1, day_question, {"0"});
    EXPECT_TRUE(shows(19, 14, "kein Tagsignal", 10));
    EXPECT_TRUE(cells_blank(20, 4, 35));
    for (int k = 1; k <= 8; ++k) EXPECT_EQ(number_colour(k), 13);
}

// The shortened prompt drops the comma, so the 0 stands apart at column 20 and the remark starts
// at 23, one column further right than in the first prompt.
TEST(DaySignalQuestion, NoneWrongShortensThePrompt) {
    WatchedDevice device;
    ColourWatch remark(device, 20, 23, 16);
    ColourWatch prompt(device, 20, 4, 8);
    run_question(device, 3, day_question, {"0"});
    EXPECT_TRUE(shows(20, 4, "w\x84hlen: ", 14));
    EXPECT_TRUE(shows(20, 12, "1...8", 13));
    EXPECT_TRUE(cells_blank(20, 17, 3));
    EXPECT_TRUE(shows(20, 20, " 0 ", 13));
    EXPECT_TRUE(shows(20, 23, "= kein Tagsignal", 12));
    EXPECT_TRUE(cells_blank(19, 1, 40)) << "no \"kein Tagsignal\" line";
    // The remark turns red with the low tone; the shortened prompt follows 0.75 s later.
    ASSERT_EQ(remark.changes.back().colour, 12);
    ASSERT_EQ(prompt.changes.back().colour, 14);
    // Both last changes have just been checked for colour, so the times compared are those of the
    // red remark and the redrawn prompt.
    const double red_at = remark.changes.back().at;
    EXPECT_NEAR(device.sounds().back().start, red_at, 0.01);
    EXPECT_TRUE(question_tests::lasted_wrong_pause(prompt.changes.back().at - red_at));
}

// The screen of the first run is copied before the second run draws. Equal screens alone would
// also result from an ignored second 0, so the two L sounds prove that it was marked.
TEST(DaySignalQuestion, NoneWrongAgainRepeatsTheSameScreen) {
    WatchedDevice once;
    run_question(once, 3, day_question, {"0"});
    const auto after_one = question_tests::screen_copy();
    WatchedDevice twice;
    run_question(twice, 3, day_question, {"0", "0"});
    EXPECT_TRUE(question_tests::screen_copy() == after_one);
    EXPECT_EQ(question_tests::sound_letters(twice), "BLL");
}

TEST(DaySignalQuestion, NextKeyErasesTheRemark) {
    WatchedDevice device;
    run_question(device, 3, day_question, {"0", "2"});
    EXPECT_TRUE(cells_blank(20, 4, 35));
    EXPECT_TRUE(shows(18, 9, number_text(2), 10));
}

TEST(DaySignalQuestion, WrongShapeRetryLineOffersNone) {
    WatchedDevice device;
    // Shape 3 stands at column 4 * 3 + 1 = 13.
    ColourWatch number(device, 18, 13, 3);
    run_question(device, 1, day_question, {"3"});
    ASSERT_EQ(number.changes.size(), 4u);  // not yet drawn, magenta, red, magenta
    EXPECT_TRUE(shows(20, 4, "neuer Versuch   ", 14));
    EXPECT_TRUE(shows(20, 20, "0 ", 13));
    EXPECT_TRUE(shows(20, 22, "= kein Tagsignal", 15));
}

TEST(DaySignalQuestion, RightShapeClearsThePromptRow) {
    WatchedDevice device;
    run_question(device, 16, day_question, {"3"});
    EXPECT_TRUE(cells_blank(20, 4, 35));
    EXPECT_TRUE(cells_blank(19, 1, 40));
}

// Scenario 17: the shapes 1 and 6, in either order.
struct TwoSignalCase {
    std::vector<std::string> keys;
    std::vector<int> green;  // numbers in green
    // Compared as exactly 30 cells, columns 4 to 33, which is why the longest retry line breaks
    // off at "Tagsi".
    const char* prompt_row;  // row 20 from column 4, 30 cells
    bool zero_at_column_1;   // a magenta 0 left of the number row
};

TEST(DaySignalQuestion, TwoSignalScenario) {
    // Must outlive the cases, which keep only pointers into it.
    const std::string blanks(30, ' ');
    const std::vector<TwoSignalCase> cases{
        {{"1"}, {1}, "      und..... ? !            ", false},
        {{"6"}, {6}, "      und..... ? !            ", false},
        {{"1", "6"}, {1, 6}, blanks.c_str(), false},
        {{"6", "1"}, {1, 6}, blanks.c_str(), false},
        {{"1", "1"}, {1}, blanks.c_str(), false},
        {{"1", "3"}, {1}, "      neuer Versuch !         ", false},
        {{"1", "3", "6"}, {1, 6}, blanks.c_str(), false},
        {{"6", "0"}, {6}, "      neuer Versuch !         ", true},
        {{"0"}, {}, "neuer Versuch   0 = kein Tagsi", true},
        {{"0", "1", "6"}, {1, 6}, blanks.c_str(), true},
        {{"2", "6", "1"}, {1, 6}, blanks.c_str(), false},
    };
    for (const TwoSignalCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.keys));
        WatchedDevice device;
        run_question(device, 17, day_question, c.keys);
        for (int k = 1; k <= 8; ++k) {
            // Numbers outside the green list must be magenta, so a rejected shape, such as 3 after
            // 1, has to lose its red again.
            const bool green = std::find(c.green.begin(), c.green.end(), k) != c.green.end();
            EXPECT_EQ(number_colour(k), green ? 10 : 13) << "shape " << k;
        }
        EXPECT_EQ(testing_support::text_at(20, 4, 30), c.prompt_row);
        if (c.zero_at_column_1) {
            EXPECT_TRUE(shows(18, 1, " 0 ", 13));
        } else {
            EXPECT_TRUE(cells_blank(18, 1, 4));
        }
        EXPECT_TRUE(cells_blank(19, 1, 40)) << "\"kein Tagsignal\" never in this scenario";
    }
}

}  // namespace
