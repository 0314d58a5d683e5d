// How a recorded sound rises and falls, in windows of 5 ms at 48 kHz: where it is loud, where
// strokes fall on it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace testing_support {

constexpr int envelope_rate = 48000;
constexpr int envelope_window = envelope_rate / 200;

// The loudest sample in each window.
std::vector<int> window_peaks(std::span<const int16_t> samples);
// The root mean square of each window: it smooths the beats of partials ringing together.
std::vector<double> window_loudness(std::span<const int16_t> samples);

struct SoundSpan {
    double start, length;  // seconds
};
// Where the peaks stay above `level`.
std::vector<SoundSpan> spans_above(const std::vector<int>& peaks, int level);

// Stroke onsets, in seconds: a window a quarter louder than the one before it, not within a
// tenth of a second of the last onset.
std::vector<double> onsets(const std::vector<double>& loudness);

}  // namespace testing_support
