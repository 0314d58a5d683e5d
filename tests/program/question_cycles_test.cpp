// A student who reads the screen like a user and answers from the answer key, some answers
// wrong first, plays through several list cycles: no noise keys and no Escape, so every run
// goes the whole way.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/robustness/student/random_student.h"
#include "tests/support/cells.h"
#include "trainer/catalogue.h"
#include "trainer/state.h"

namespace {

using testing_support::text_at;
using testing_support::Wait;
using trainer::program;

constexpr int scenarios = trainer::scenario_count;

struct Draw {
    int scenario;
    bool hint_shown;  // " oder a" beside the vessel prompt
};

TEST(ListCycles, AStudentPlaysThreeCyclesAndMore) {
    constexpr int cycles = 3;
    robustness::StudentOptions options;
    options.seed = 20240517;
    options.draws_to_play = cycles * scenarios + 2;
    options.leave_by_running_dry = true;
    options.noise = 0;
    options.wrong = 0.3;
    options.new_picture = 0.1;
    options.escape_at_bar = 0;
    options.escape_noise = 0;
    options.type_ahead = 0;  // every next-vessel bar is seen, so every finished turn counts
    robustness::RandomStudent student(options);

    // Each picture as its vessel question first shows it.
    std::vector<Draw> draws;
    int16_t drawn_at_count = -1;
    student.extra_checks = [&](std::vector<std::string>&) {
        if (testing_support::wait_on_screen() != Wait::vessel) return;
        if (program.asked_count == drawn_at_count) return;
        drawn_at_count = program.asked_count;
        draws.push_back({static_cast<int>(program.current_scenario),
                         text_at(15, 57, 6) == " oder " && text_at(15, 63, 1) == "a"});
    };

    const robustness::RunReport report = student.play();
    for (const std::string& fault : report.faults) ADD_FAILURE() << fault;
    EXPECT_EQ(report.end, robustness::RunEndKind::script_over);
    ASSERT_EQ(report.draws, cycles * scenarios + 2);
    ASSERT_EQ(static_cast<int>(draws.size()), report.draws);
    // Every turn but the last, which the student leaves at its vessel question, was played to
    // its end or left for another picture.
    EXPECT_EQ(report.turns_completed, report.draws - report.new_pictures - 1);
    EXPECT_GT(report.new_pictures, 2) << "the key a was tried";
    EXPECT_GT(report.wrong_answers, 20);
    EXPECT_EQ(report.cycles_completed, cycles);

    for (int cycle = 0; cycle < cycles; ++cycle) {
        std::set<int> shown;
        for (int i = 0; i < scenarios; ++i) {
            const Draw& d = draws[cycle * scenarios + i];
            shown.insert(d.scenario);
            EXPECT_EQ(d.hint_shown, cycle > 0) << "cycle " << cycle << ", draw " << i;
        }
        EXPECT_EQ(static_cast<int>(shown.size()), scenarios)
            << "every scenario once in cycle " << cycle;
    }
}

}  // namespace
