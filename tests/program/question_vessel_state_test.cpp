// What the vessel and state questions show: the lists, the prompts, the marking of right and
// wrong answers and the further possibility.
#include <gtest/gtest.h>

#include "tests/program/question_support.h"

namespace {

using question_tests::ColourChange;
using question_tests::ColourWatch;
using question_tests::run_question;
using question_tests::WatchedDevice;
using testing_support::cells_blank;
using testing_support::shows;
using trainer::state;

const auto vessel_question = trainer::ask_vessel_question;
const auto state_question = question_tests::answered_after(trainer::ask_state_question);

// The colour changes of a wrong answer: white (or the rest colour), red, then back for good.
void expect_red_for_a_moment(const ColourWatch& watch, int rest_colour) {
    ASSERT_GE(watch.changes.size(), 2u);
    size_t red = 0;
    while (red < watch.changes.size() && watch.changes[red].colour != 12) ++red;
    ASSERT_LT(red + 1, watch.changes.size()) << "never red, or red to the end";
    const ColourChange& back = watch.changes[red + 1];
    EXPECT_EQ(back.colour, rest_colour);
    EXPECT_TRUE(question_tests::lasted_wrong_pause(back.at - watch.changes[red].at));
}

TEST(VesselQuestion, ListsTheVesselsAndPrompts) {
    for (float repeats : {0.0f, 1.0f}) {
        WatchedDevice device;
        run_question(device, 1,
                     [repeats] {
                         state.repeats_announced = repeats;
                         return trainer::ask_vessel_question();
                     },
                     {});
        for (int i = 0; i <= 9; ++i) {
            EXPECT_TRUE(shows(4 + i, 40, " " + std::to_string(i) + " ", 13));
            EXPECT_TRUE(shows(4 + i, 44, state.vessel_names[i], 15));
        }
        EXPECT_TRUE(shows(4, 44, "beliebiges Fahrzeug", 15));
        EXPECT_TRUE(shows(15, 43, "w\x84hlen: ", 14));
        EXPECT_TRUE(shows(15, 51, "0...9", 13));
        EXPECT_TRUE(cells_blank(15, 56, 1));
        if (repeats == 0) {
            EXPECT_TRUE(cells_blank(15, 57, 24)) << "the hint only from the second list cycle on";
        } else {
            EXPECT_TRUE(shows(15, 57, " oder ", 7));
            EXPECT_TRUE(shows(15, 63, "a", 13));
            EXPECT_TRUE(shows(15, 64, "nderes Bild", 7));
        }
    }
}

TEST(VesselQuestion, RightAnswerGreysTheListAndTurnsGreen) {
    WatchedDevice device;
    run_question(device, 15, vessel_question, {"0"});
    EXPECT_TRUE(shows(4, 44, "beliebiges Fahrzeug", 10));
    for (int i = 1; i <= 9; ++i) {
        EXPECT_TRUE(shows(4 + i, 44, state.vessel_names[i], 7));
        EXPECT_TRUE(shows(4 + i, 40, " " + std::to_string(i) + " ", 13));
    }
    EXPECT_TRUE(cells_blank(15, 43, 36));
    EXPECT_EQ(state.vessel_answer, 0);
}

TEST(VesselQuestion, WrongAnswerRedForAMomentThenRetry) {
    WatchedDevice device;
    ColourWatch entry(device, 6, 44, 27);  // vessel 2
    run_question(device, 1, vessel_question, {"2"});
    expect_red_for_a_moment(entry, 15);
    EXPECT_TRUE(shows(6, 44, state.vessel_names[2], 15));
    EXPECT_TRUE(cells_blank(15, 43, 7));
    EXPECT_TRUE(shows(15, 50, "neuer Versuch !", 14));
    EXPECT_TRUE(cells_blank(15, 65, 14));
    EXPECT_TRUE(shows(5, 44, state.vessel_names[1], 15)) << "the list stays white until right";
}

TEST(VesselQuestion, HintAndRetryTextAreErasedByTheNextKey) {
    WatchedDevice device;
    run_question(device, 1,
                 [] {
                     state.repeats_announced = 1;
                     return trainer::ask_vessel_question();
                 },
                 {"1"});
    EXPECT_TRUE(cells_blank(15, 43, 36));
}

TEST(StateQuestion, ListsTheStatesAndPrompts) {
    WatchedDevice device;
    run_question(device, 1, state_question, {});
    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(shows(14 + i, 40, " " + std::to_string(i) + " ", 13));
        EXPECT_TRUE(shows(14 + i, 44, state.state_names[i], 15));
    }
    EXPECT_TRUE(shows(21, 52, "w\x84hlen ", 14));
    EXPECT_TRUE(shows(21, 59, "1...5", 13));
}

TEST(StateQuestion, WrongAnswerRedForAMomentThenRetryWithBell) {
    WatchedDevice device;
    ColourWatch entry(device, 19, 44, 9);  // state 5
    run_question(device, 1, state_question, {"5"});
    expect_red_for_a_moment(entry, 15);
    EXPECT_TRUE(shows(21, 52, "neuer Versuch !", 14));
    // The bell of the retry comes once the entry is white again.
    ASSERT_EQ(question_tests::sound_letters(device), "BLB");
    EXPECT_GE(device.sounds().back().start, entry.changes.back().at - 0.01);
}

TEST(StateQuestion, RightAnswerGreysTheListAndTurnsGreen) {
    WatchedDevice device;
    run_question(device, 15, state_question, {"4"});
    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(shows(14 + i, 44, state.state_names[i], i == 4 ? 10 : 7));
        EXPECT_TRUE(shows(14 + i, 40, " " + std::to_string(i) + " ", 13));
    }
    EXPECT_TRUE(cells_blank(21, 45, 30));
}

TEST(FurtherPossibility, AskedAfterNotMakingWay) {
    WatchedDevice device;
    run_question(device, 10, state_question, {"3"});
    EXPECT_TRUE(shows(21, 45, "weitere M\x94glichkeit !", 14));
    EXPECT_TRUE(shows(17, 44, "in Fahrt ohne FdW", 10));
}

TEST(FurtherPossibility, SameAnswerAgainAsksOnceMore) {
    WatchedDevice device;
    run_question(device, 8, state_question, {"3", "3"});
    EXPECT_TRUE(cells_blank(21, 45, 5));
    EXPECT_TRUE(shows(21, 50, "neuer Versuch !", 14));
    EXPECT_TRUE(shows(17, 44, "in Fahrt ohne FdW", 10)) << "nothing is marked";
}

TEST(FurtherPossibility, WrongAnswerReturnsToGrey) {
    WatchedDevice device;
    ColourWatch entry(device, 16, 44, 16);  // state 2
    run_question(device, 8, state_question, {"3", "2"});
    expect_red_for_a_moment(entry, 7);
    EXPECT_TRUE(shows(16, 44, "in Fahrt mit FdW", 7));
    EXPECT_TRUE(shows(21, 50, "neuer Versuch !", 14));
}

TEST(FurtherPossibility, AtAnchorLeavesBothGreen) {
    WatchedDevice device;
    run_question(device, 8, state_question, {"3", "1", "4"});
    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(shows(14 + i, 44, state.state_names[i], i == 3 || i == 4 ? 10 : 7));
    }
    EXPECT_TRUE(cells_blank(21, 45, 30));
    EXPECT_EQ(state.state_answer, 3);
    EXPECT_EQ(state.second_state_answer, 4);
}

}  // namespace
