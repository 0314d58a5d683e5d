// Sound captured by the disk audio driver: 16-bit mono samples, measured from outside.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace window_testing {

constexpr int capture_rate = 48000;

// The samples from index `first` on, as far as the file holds them now.
std::vector<int16_t> read_samples(const std::string& path, size_t first = 0);

// A stretch of sound between silences.
struct SoundRun {
    size_t start = 0;      // sample index
    size_t length = 0;     // samples, first to last audible one
    double frequency = 0;  // from the zero crossings
    int peak = 0;          // largest magnitude
};

// The stretches of non-zero samples; silences shorter than `shortest_gap` samples do not
// separate two stretches.
std::vector<SoundRun> sound_runs(const std::vector<int16_t>& samples, size_t shortest_gap);

}  // namespace window_testing
