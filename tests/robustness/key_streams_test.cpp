// Random key streams over many runs of the whole program: the student answers from the
// answer key, often wrong first, presses random keys of every kind in between and leaves by
// Escape at a question, by yes at the quit question or by giving no more keys. Each batch of
// runs is one test, so that ctest can run batches side by side. The same batches play the
// faithful program and, in both editions, with and without practice, every vessel seen from
// every side.
#include <gtest/gtest.h>

#include <cstdio>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <tuple>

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
            return "yes at the quit question";
        case RunEndKind::script_over:
            return "end of the script";
        case RunEndKind::fault:
            return "fault";
    }
    return "?";
}

struct Totals {
    int draws = 0, turns = 0, keys = 0, noise = 0, wrong = 0, cycles = 0;
    std::map<RunEndKind, int> ends;
    std::map<robustness::Wait, int> waits;
};

// One batch of runs, numbered from `first_run`, each in the way `way` sets; fails with every
// fault the student found.
Totals play_batch(uint32_t first_run, const StudentOptions& way) {
    Totals t;
    for (uint32_t run = first_run; run < first_run + runs_per_batch; ++run) {
        StudentOptions options = options_for_run(run);
        options.edition = way.edition;
        options.every_side = way.every_side;
        options.practice = way.practice;
        robustness::RandomStudent student(options);
        const RunReport report = student.play();
        for (const std::string& fault : report.faults) {
            ADD_FAILURE() << "run " << run << " (clock start " << options.start_hundredths
                          << "): " << fault;
        }
        ++t.ends[report.end];
        t.draws += report.draws;
        t.turns += report.turns_completed;
        t.keys += report.keys;
        t.noise += report.noise_keys;
        t.wrong += report.wrong_answers;
        t.cycles += report.cycles_completed;
        for (const auto& [wait, count] : report.waits_seen) t.waits[wait] += count;
    }
    EXPECT_GE(t.draws, draws_per_batch) << "the runs go deep";
    EXPECT_EQ(t.ends[RunEndKind::fault], 0);
    return t;
}

void print_totals(const std::string& batch, const Totals& t) {
    std::printf(
        "batch %s: %d draws, %d turns completed, %d list cycles, %d keys (%d noise, %d "
        "wrong answers); ends:",
        batch.c_str(), t.draws, t.turns, t.cycles, t.keys, t.noise, t.wrong);
    for (const auto& [end, count] : t.ends) std::printf(" %s %d,", end_name(end), count);
    std::printf("\nkey waits seen:");
    for (const auto& [wait, count] : t.waits)
        std::printf(" %s %d,", testing_support::wait_name(wait), count);
    std::printf("\n");
}

class KeyStreams : public ::testing::TestWithParam<int> {};

TEST_P(KeyStreams, NoCrashHangScrollRepeatOrFalseGreen) {
    const Totals t = play_batch(static_cast<uint32_t>(GetParam() * runs_per_batch), {});
    print_totals(std::to_string(GetParam()), t);
}

INSTANTIATE_TEST_SUITE_P(Batches, KeyStreams, ::testing::Range(0, batches));

// Seen from every side: each way its own runs, after the faithful program's; fewer batches
// each, as four ways share the time (some four thousand turns each still).
constexpr int every_side_batches = 3;
struct EverySideWay {
    const char* name;
    screen::Edition edition;
    bool practice;
};
constexpr EverySideWay every_side_ways[] = {
    {"German", screen::Edition::german, false},
    {"GermanPractice", screen::Edition::german, true},
    {"English", screen::Edition::english, false},
    {"EnglishPractice", screen::Edition::english, true},
};

class KeyStreamsFromEverySide : public ::testing::TestWithParam<std::tuple<int, int>> {};

TEST_P(KeyStreamsFromEverySide, NoCrashHangScrollRepeatOrFalseGreen) {
    const auto [way_index, batch] = GetParam();
    const EverySideWay& way = every_side_ways[way_index];
    StudentOptions options;
    options.edition = way.edition;
    options.every_side = true;
    options.practice = way.practice;
    const auto first_run =
        static_cast<uint32_t>(((way_index + 1) * batches + batch) * runs_per_batch);
    const Totals t = play_batch(first_run, options);
    EXPECT_GT(t.waits.count(robustness::Wait::side), 0u) << "the side question is asked";
    EXPECT_EQ(t.waits.count(robustness::Wait::silhouette), 0u);
    // Practice brings back what was missed; without it, runs go past a whole cycle of pairs.
    if (!way.practice) {
        EXPECT_GT(t.cycles, 0);
    }
    print_totals(std::string(way.name) + " " + std::to_string(batch), t);
}

INSTANTIATE_TEST_SUITE_P(
    Batches, KeyStreamsFromEverySide,
    ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(every_side_ways))),
                       ::testing::Range(0, every_side_batches)),
    [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
        return std::string(every_side_ways[std::get<0>(info.param)].name) + "_" +
               std::to_string(std::get<1>(info.param));
    });

}  // namespace
