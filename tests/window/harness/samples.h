// Sound captured by the disk audio driver: 16-bit mono samples, measured from outside.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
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

// Sound the disk audio driver writes into a named pipe, kept as one recording for each time
// the device was opened; a file would hold only the last, since each opening starts it afresh.
class PipeCapture {
public:
    PipeCapture();
    ~PipeCapture();
    PipeCapture(const PipeCapture&) = delete;
    PipeCapture& operator=(const PipeCapture&) = delete;

    // For SDL_DISKAUDIOFILE.
    const std::string& path() const { return path_; }
    // Every recording, once the program that wrote them has ended.
    std::vector<std::vector<int16_t>> recordings();

private:
    void read_recordings();
    void stop_reading();

    std::string path_;
    std::atomic<bool> stopping_{false};
    std::vector<std::vector<int16_t>> recordings_;
    std::thread reader_;
};

}  // namespace window_testing
