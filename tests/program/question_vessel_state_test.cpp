// What the vessel and state questions show: the lists, the prompts, what an answer clears and
// the further possibility. The marking itself is in question_marking_test.cpp.
#include <gtest/gtest.h>

#include "tests/program/question_support.h"

namespace {

using question_tests::run_question;
using question_tests::WatchedDevice;
using testing_support::cells_blank;
using testing_support::shows;
using trainer::program;

const auto vessel_question = trainer::ask_vessel_question;
// The state question returns nothing, so answered_after wraps it to report answered, while the
// vessel question already returns the VesselResult that run_question expects.
const auto state_question = question_tests::answered_after(trainer::ask_state_question);

TEST(VesselQuestion, ListsTheVesselsAndPrompts) {
    for (const bool repeats : {false, true}) {
        WatchedDevice device;
        run_question(device, 1,
                     [repeats] {
                         // Set inside the question's callback because run_question calls start_up
                         // first, so the flag is in place just before the question reads it.
                         program.repeats_announced = repeats;
                         return trainer::ask_vessel_question();
                     },
                     {});
        for (int i = 0; i <= 9; ++i) {
            // Vessel 0 stands in row 4 and vessel 9 in row 13.
            EXPECT_TRUE(shows(4 + i, 40, " " + std::to_string(i) + " ", 13));
            EXPECT_TRUE(shows(4 + i, 44, program.vessel_names[i], 15));
        }
        // The loop compares with the program's own name table; this literal also pins one entry of
        // it.
        EXPECT_TRUE(shows(4, 44, "beliebiges Fahrzeug", 15));
        EXPECT_TRUE(shows(15, 43, "w\x84hlen: ", 14));
        EXPECT_TRUE(shows(15, 51, "0...9", 13));
        EXPECT_TRUE(cells_blank(15, 56, 1));
        if (repeats == 0) {
            EXPECT_TRUE(cells_blank(15, 57, 24)) << "the hint only from the second list cycle on";
        } else {
            // The hint is checked in three pieces because its key letter has another colour:
            // columns 57 to 62, 63, then 64 to 74.
            EXPECT_TRUE(shows(15, 57, " oder ", 7));
            EXPECT_TRUE(shows(15, 63, "a", 13));
            EXPECT_TRUE(shows(15, 64, "nderes Bild", 7));
        }
    }
}

TEST(VesselQuestion, RightAnswerKeepsTheNumbersAndClearsThePrompt) {
    WatchedDevice device;
    // Scenario 15 has vessel 0 as its answer, so the first key is right and the question returns.
    run_question(device, 15, vessel_question, {"0"});
    for (int i = 0; i <= 9; ++i) EXPECT_TRUE(shows(4 + i, 40, " " + std::to_string(i) + " ", 13));
    EXPECT_TRUE(cells_blank(15, 43, 36));
    EXPECT_EQ(program.vessel_answer, 0);
}

TEST(VesselQuestion, WrongAnswerClearsThePromptAndLeavesTheListWhite) {
    WatchedDevice device;
    // Vessel 1 is right here. With no key after the wrong 2, the question is still waiting when
    // the screen is checked.
    run_question(device, 1, vessel_question, {"2"});
    EXPECT_TRUE(cells_blank(15, 43, 7));
    EXPECT_TRUE(cells_blank(15, 65, 14));
    EXPECT_TRUE(shows(5, 44, program.vessel_names[1], 15)) << "the list stays white until right";
}

TEST(VesselQuestion, HintAndRetryTextAreErasedByTheNextKey) {
    WatchedDevice device;
    run_question(device, 1,
                 [] {
                     program.repeats_announced = true;
                     return trainer::ask_vessel_question();
                 },
                 {"1"});
    // The 36 cells end at column 78, so they cover the prompt, the key range and the whole hint.
    EXPECT_TRUE(cells_blank(15, 43, 36));
}

TEST(StateQuestion, ListsTheStatesAndPrompts) {
    WatchedDevice device;
    run_question(device, 1, state_question, {});
    // States count from 1, so they fill rows 15 to 19.
    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(shows(14 + i, 40, " " + std::to_string(i) + " ", 13));
        EXPECT_TRUE(shows(14 + i, 44, program.state_names[i], 15));
    }
    EXPECT_TRUE(shows(21, 52, "w\x84hlen ", 14));
    EXPECT_TRUE(shows(21, 59, "1...5", 13));
}

TEST(StateQuestion, RightAnswerKeepsTheNumbersAndClearsThePrompt) {
    WatchedDevice device;
    run_question(device, 15, state_question, {"4"});
    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(shows(14 + i, 40, " " + std::to_string(i) + " ", 13));
    }
    EXPECT_TRUE(cells_blank(21, 45, 30));
}

TEST(FurtherPossibility, AskedAfterNotMakingWay) {
    WatchedDevice device;
    // In scenario 10 a right 3 does not end the question: it waits for a second answer with state
    // 3 already green in row 17.
    run_question(device, 10, state_question, {"3"});
    EXPECT_TRUE(shows(21, 45, "weitere M\x94glichkeit !", 14));
    EXPECT_TRUE(shows(17, 44, "in Fahrt ohne FdW", 10));
}

TEST(FurtherPossibility, SameAnswerAgainAsksOnceMore) {
    WatchedDevice device;
    run_question(device, 8, state_question, {"3", "3"});
    // The earlier text began at column 45 and the new one begins at 50, so these five cells show
    // that the longer text was erased.
    EXPECT_TRUE(cells_blank(21, 45, 5));
    EXPECT_TRUE(shows(21, 50, "neuer Versuch !", 14));
    EXPECT_TRUE(shows(17, 44, "in Fahrt ohne FdW", 10)) << "nothing is marked";
}

TEST(FurtherPossibility, AtAnchorLeavesBothGreen) {
    WatchedDevice device;
    // The 1 is wrong as a second answer and ends up grey like the other states; the 4 then
    // completes the pair.
    run_question(device, 8, state_question, {"3", "1", "4"});
    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(shows(14 + i, 44, program.state_names[i], i == 3 || i == 4 ? 10 : 7));
    }
    EXPECT_TRUE(cells_blank(21, 45, 30));
    // The two right answers are kept apart: the 4 does not overwrite the first 3.
    EXPECT_EQ(program.state_answer, 3);
    EXPECT_EQ(program.second_state_answer, 4);
}

}  // namespace
