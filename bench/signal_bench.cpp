// What the fog signals cost to render: the page renders each piece on its main thread, the
// desktop on its audio thread.
#include <benchmark/benchmark.h>

#include <vector>

#include "screen/tone_generator.h"
#include "trainer/fog_signal_sound.h"

namespace {

constexpr int rate = 48000;

void fog_signal(benchmark::State& run) {
    const auto steps = trainer::fog_signal_steps(static_cast<int>(run.range(0)));
    std::vector<int16_t> samples(
        static_cast<size_t>(screen::SignalGenerator::sample_count(steps, rate)));
    for (auto _ : run) {
        screen::ToneGenerator generator(rate);
        generator.play_signal(steps);
        generator.render(samples.data(), samples.size());
        benchmark::DoNotOptimize(samples.data());
    }
    run.counters["seconds of sound"] = static_cast<double>(samples.size()) / rate;
}
BENCHMARK(fog_signal)->DenseRange(1, 4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
