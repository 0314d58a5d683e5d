/*
 * Reads 16-bit samples from a file or a named pipe and measures the sounds in them. PipeCapture
 * has a thread that turns what each writer sends into one recording. That thread fills recordings_
 * without a lock, so recordings() stops and joins it before handing them out, and nothing is
 * captured after that.
 */
#include "tests/window/harness/samples.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace window_testing {

std::vector<int16_t> read_samples(const std::string& path, size_t first) {
    std::ifstream in(path, std::ios::binary);
    // The offset counts samples, not bytes. A missing file or an offset past the end gives an
    // empty result, and half a sample at the end is dropped.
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
        // With shortest_gap 3, two zeros between sounds are bridged, because the next sound lies 3
        // past the last; three zeros end the run.
        for (; i < samples.size() && i - last <= shortest_gap; ++i) {
            // Zeros leave the sign alone, so a wave passing through zero from plus to minus counts
            // as one crossing.
            if (samples[i] == 0) continue;
            last = i;
            run.peak = std::max(run.peak, std::abs(int{samples[i]}));
            const int s = samples[i] > 0 ? 1 : -1;
            if (s != sign) ++crossings;
            sign = s;
        }
        run.length = last - run.start + 1;
        // A wave crosses zero twice per period: 96 crossings in 4800 samples at 48000 per second
        // make 480 Hz.
        run.frequency = crossings / 2.0 * capture_rate / static_cast<double>(run.length);
        runs.push_back(run);
        i = last + 1;
    }
    return runs;
}

PipeCapture::PipeCapture()
    : path_("/tmp/kvr-window-sound-pipe-" + std::to_string(getpid()) + "-" +
            std::to_string(reinterpret_cast<uintptr_t>(this))) {
    // mkfifo fails on a name that exists, so a leftover is removed first. If it still fails, no
    // thread starts and there are no recordings.
    unlink(path_.c_str());
    if (mkfifo(path_.c_str(), 0600) == 0) reader_ = std::thread([this] { read_recordings(); });
}

PipeCapture::~PipeCapture() {
    stop_reading();
    unlink(path_.c_str());
}

void PipeCapture::read_recordings() {
    while (!stopping_) {
        // Waits for the next writer; its closing ends the recording.
        const int fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        std::vector<char> bytes;
        char buffer[4096];
        for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
            bytes.insert(bytes.end(), buffer, buffer + n);
        }
        close(fd);
        // The writer that stop_reading uses to wake this thread sends nothing and must not count
        // as a recording. Bytes from a real writer are still kept while stopping.
        if (stopping_ && bytes.empty()) return;
        // The division drops an odd byte at the end.
        std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
        recordings_.push_back(std::move(samples));
    }
}

void PipeCapture::stop_reading() {
    // Lets recordings() be called again, and the destructor run after it, without a second join.
    if (!reader_.joinable()) return;
    stopping_ = true;
    // The reader waits in open() for a writer: one that opens and closes at once lets it go.
    // It may be between two opens, where a writer finds no reader yet: try until it is gone.
    for (int attempt = 0; attempt < 500; ++attempt) {
        const int fd = open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
            close(fd);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    reader_.join();
}

std::vector<std::vector<int16_t>> PipeCapture::recordings() {
    stop_reading();
    return recordings_;
}

}  // namespace window_testing
