// What the fog-signal question shows: the options, the prompt on the bottom row and the closing
// line. The marking itself is in question_marking_test.cpp.
#include <gtest/gtest.h>

#include "screen/readback.h"
#include "tests/program/question_support.h"

namespace {

using question_tests::run_question;
using question_tests::WatchedDevice;
using testing_support::cells_blank;
using testing_support::shows;
using trainer::program;

// Asks the fog-signal question with scripted keys and checks the option table, the prompt row and
// the closing line. Rows 21 and 22 hold the four options; row 24 takes the prompt, the retry text
// and finally the next-vessel line. The tests also check that the cursor stays on row 24 and that
// the line above the options keeps its place. Scenario 15, whose right answer is 3, serves for
// both wrong and right keys.
const auto fog_question = question_tests::answered_after(trainer::ask_fog_signal_question);

struct Place {
    int row;
    int column;  // of the number; the text stands three columns further right
};
// Entry 0 is a filler, so the option numbers 1 to 4 index the table directly.
const Place places[5] = {{0, 0}, {21, 18}, {21, 47}, {22, 18}, {22, 47}};

// The line must run from x = 20 to 620 exactly: the pixels just beyond each end have to differ in
// colour.
bool line_across(int y, int colour) {
    for (int x = 20; x <= 620; ++x) {
        if (screen::pixel_attribute(x, y) != colour) return false;
    }
    return screen::pixel_attribute(19, y) != colour && screen::pixel_attribute(621, y) != colour;
}

TEST(FogSignalQuestion, OptionsAndPrompt) {
    WatchedDevice device;
    run_question(device, 1, fog_question, {});
    EXPECT_TRUE(line_across(272, 11));
    EXPECT_TRUE(shows(21, 4, "Nebelsignal:", 11));
    for (int k = 1; k <= 4; ++k) {
        EXPECT_TRUE(shows(places[k].row, places[k].column, std::to_string(k) + "  ", 13));
        EXPECT_TRUE(shows(places[k].row, places[k].column + 3, program.fog_signal_names[k], 15));
    }
    EXPECT_TRUE(shows(22, 50, "Glocke (3)+5s+(3) [+Gong]", 15)) << "the longest, to column 74";
    EXPECT_TRUE(shows(24, 35, "w\x84hlen: ", 14));
    EXPECT_TRUE(shows(24, 43, "1...4", 13));
    EXPECT_TRUE(cells_blank(24, 48, 1));
    EXPECT_EQ(screen::text_cursor().row, 24) << "the prompt row never ends its line";
    EXPECT_EQ(screen::text_cursor().column, 49);
}

TEST(FogSignalQuestion, RetryTextKeepsToThePromptRow) {
    WatchedDevice device;
    run_question(device, 15, fog_question, {"2"});
    // Sixteen cells from column 35 end at column 50, so 51 is the first cell that must stay blank.
    EXPECT_TRUE(shows(24, 35, "neuer Versuch ! ", 14));
    EXPECT_TRUE(cells_blank(24, 51, 1));
    EXPECT_EQ(screen::text_cursor().row, 24);
}

TEST(FogSignalQuestion, NextKeyErasesTheRetryText) {
    WatchedDevice device;
    // Starts false, so the test also fails if option 4 never turns red.
    bool retry_erased_when_red = false;
    device.watchers.push_back([&] {
        // Watches the text of option 4 during the run, because the final screen cannot show
        // whether the retry text was gone while the second wrong answer stood in red.
        if (testing_support::text_colour(22, 50, 25) == 12) {
            retry_erased_when_red = cells_blank(24, 35, 35);
        }
    });
    run_question(device, 15, fog_question, {"2", "4"});
    EXPECT_TRUE(retry_erased_when_red);
}

TEST(FogSignalQuestion, RightAnswerKeepsTheNumbersAndClosesTheTurn) {
    WatchedDevice device;
    run_question(device, 15, fog_question, {"3"});
    for (int k = 1; k <= 4; ++k) {
        EXPECT_TRUE(shows(places[k].row, places[k].column, std::to_string(k) + "  ", 13));
    }
    EXPECT_TRUE(line_across(312, 11));
    EXPECT_TRUE(line_across(272, 11)) << "nothing scrolled";
    EXPECT_TRUE(shows(24, 18, "anderes Fahrzeug: ", 14));
}

}  // namespace
