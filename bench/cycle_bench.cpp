// A whole list cycle of turns, one a scenario, on the scripted device: title, first turn, every
// scenario once with its four questions answered right at once, up to the restart of the list.
#include <benchmark/benchmark.h>

#include <string>

#include "screen/scripted/scripted_device.h"
#include "tests/support/right_answers.h"
#include "tests/support/run.h"
#include "trainer/state.h"

namespace {

// Types a turn's right answers as soon as its scenario is drawn; runs dry at the restart.
class CycleStudent : public screen::ScriptedDevice {
public:
    int turns = 0;

    std::string next_key() override {
        const int16_t count = trainer::program.asked_count;
        if (keys_waiting() == 0 && count != last_count_ && count > 0) {
            last_count_ = count;
            ++turns;
            type(turn_answers(), now());
        }
        return ScriptedDevice::next_key();
    }

private:
    static std::string turn_answers() { return testing_support::right_answers_now().all() + " "; }

    int16_t last_count_ = 0;
};

void scripted_cycle(benchmark::State& run) {
    int turns = 0;
    for (auto _ : run) {
        CycleStudent student;
        student.type(" o ", 0);
        testing_support::run_trainer(student);
        // The run ends at the silhouette question of the restart, after a turn a scenario.
        turns = trainer::program.repeats_announced ? student.turns : 0;
    }
    run.counters["turns"] = turns;
}
BENCHMARK(scripted_cycle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
