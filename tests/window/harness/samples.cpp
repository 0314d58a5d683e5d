#include "tests/window/harness/samples.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace window_testing {

std::vector<int16_t> read_samples(const std::string& path, size_t first) {
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(first * sizeof(int16_t)));
    std::vector<int16_t> samples;
    int16_t sample = 0;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
    return samples;
}

std::vector<SoundRun> sound_runs(const std::vector<int16_t>& samples, size_t shortest_gap) {
    std::vector<SoundRun> runs;
    size_t i = 0;
    while (i < samples.size()) {
        if (samples[i] == 0) {
            ++i;
            continue;
        }
        SoundRun run;
        run.start = i;
        size_t last = i;
        int crossings = 0;
        int sign = samples[i] > 0 ? 1 : -1;
        for (; i < samples.size() && i - last <= shortest_gap; ++i) {
            if (samples[i] == 0) continue;
            last = i;
            run.peak = std::max(run.peak, std::abs(int{samples[i]}));
            const int s = samples[i] > 0 ? 1 : -1;
            if (s != sign) ++crossings;
            sign = s;
        }
        run.length = last - run.start + 1;
        run.frequency = crossings / 2.0 * capture_rate / static_cast<double>(run.length);
        runs.push_back(run);
        i = last + 1;
    }
    return runs;
}

}  // namespace window_testing
