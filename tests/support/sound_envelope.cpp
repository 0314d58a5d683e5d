#include "tests/support/sound_envelope.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace testing_support {

std::vector<int> window_peaks(std::span<const int16_t> samples) {
    std::vector<int> peaks(samples.size() / envelope_window);
    for (size_t w = 0; w < peaks.size(); ++w) {
        for (int i = 0; i < envelope_window; ++i) {
            peaks[w] =
                std::max(peaks[w], std::abs(static_cast<int>(samples[w * envelope_window + i])));
        }
    }
    return peaks;
}

std::vector<double> window_loudness(std::span<const int16_t> samples) {
    std::vector<double> levels(samples.size() / envelope_window);
    for (size_t w = 0; w < levels.size(); ++w) {
        double energy = 0;
        for (int i = 0; i < envelope_window; ++i) {
            const double v = samples[w * envelope_window + i];
            energy += v * v;
        }
        levels[w] = std::sqrt(energy / envelope_window);
    }
    return levels;
}

std::vector<SoundSpan> spans_above(const std::vector<int>& peaks, int level) {
    std::vector<SoundSpan> spans;
    for (size_t w = 0; w < peaks.size();) {
        if (peaks[w] <= level) {
            ++w;
            continue;
        }
        const size_t from = w;
        while (w < peaks.size() && peaks[w] > level) ++w;
        spans.push_back({from / 200.0, (w - from) / 200.0});
    }
    return spans;
}

std::vector<double> onsets(const std::vector<double>& loudness) {
    std::vector<double> at;
    for (size_t w = 0; w < loudness.size(); ++w) {
        const double t = w / 200.0;
        if (!at.empty() && t - at.back() < 0.1) continue;
        const double before = w == 0 ? 0 : loudness[w - 1];
        if (loudness[w] > 500 && loudness[w] > before * 1.25) at.push_back(t);
    }
    return at;
}

}  // namespace testing_support
