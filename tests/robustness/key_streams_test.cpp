// Random key streams over many runs of the whole program: the student answers from the
// answer key, often wrong first, presses random keys of every kind in between and leaves by
// Escape at a question, by j at the quit question or by giving no more keys. Each batch of
// runs is one test, so that ctest can run batches side by side.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <random>
#include <string>

#include "tests/robustness/student/random_student.h"

namespace {

using robustness::RunEndKind;
using robustness::RunReport;
using robustness::StudentOptions;

constexpr int runs_per_batch = 20;
constexpr int batches = 10;
constexpr int draws_per_batch = 1000;  // ten batches: ten thousand turns at least
constexpr int32_t day = 8640000;

// Seed, clock start and length of one run; some start just before midnight, so that the
// clock passes it during the run.
StudentOptions options_for_run(uint32_t run) {
    std::mt19937 random(run * 7919u + 17);
    StudentOptions o;
    o.seed = run;
    o.start_hundredths = run % 6 == 0
                             ? day - std::uniform_int_distribution<int32_t>(100, 60000)(random)
                             : std::uniform_int_distribution<int32_t>(0, day - 1)(random);
    o.draws_to_play = std::uniform_int_distribution<>(40, 110)(random);
    o.leave_by_running_dry = run % 8 == 3;
    return o;
}

const char* end_name(RunEndKind end) {
    switch (end) {
        case RunEndKind::escape_at_question:
            return "Escape at a question";
        case RunEndKind::quit_confirmed:
            return "j at the quit question";
        case RunEndKind::script_over:
            return "end of the script";
        case RunEndKind::fault:
            return "fault";
    }
    return "?";
}

class KeyStreams : public ::testing::TestWithParam<int> {};

TEST_P(KeyStreams, NoCrashHangScrollRepeatOrFalseGreen) {
    int draws = 0, turns = 0, keys = 0, noise = 0, wrong = 0, cycles = 0;
    std::map<RunEndKind, int> ends;
    std::map<robustness::Wait, int> waits;
    for (int i = 0; i < runs_per_batch; ++i) {
        const auto run = static_cast<uint32_t>(GetParam() * runs_per_batch + i);
        const StudentOptions options = options_for_run(run);
        robustness::RandomStudent student(options);
        const RunReport report = student.play();
        for (const std::string& fault : report.faults) {
            ADD_FAILURE() << "run " << run << " (clock start " << options.start_hundredths
                          << "): " << fault;
        }
        ++ends[report.end];
        draws += report.draws;
        turns += report.turns_completed;
        keys += report.keys;
        noise += report.noise_keys;
        wrong += report.wrong_answers;
        cycles += report.cycles_completed;
        for (const auto& [wait, count] : report.waits_seen) waits[wait] += count;
    }
    EXPECT_GE(draws, draws_per_batch) << "the runs go deep";
    EXPECT_EQ(ends[RunEndKind::fault], 0);
    std::printf(
        "batch %d: %d draws, %d turns completed, %d list cycles, %d keys (%d noise, %d "
        "wrong answers); ends:",
        GetParam(), draws, turns, cycles, keys, noise, wrong);
    for (const auto& [end, count] : ends) std::printf(" %s %d,", end_name(end), count);
    std::printf("\nkey waits seen:");
    for (const auto& [wait, count] : waits)
        std::printf(" %s %d,", testing_support::wait_name(wait), count);
    std::printf("\n");
}

INSTANTIATE_TEST_SUITE_P(Batches, KeyStreams, ::testing::Range(0, batches));

}  // namespace
