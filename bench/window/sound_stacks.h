// The sound stacks the window benchmarks run the program on, side by side with the floor: none,
// SDL's disk driver, ALSA's null device and a PulseAudio null sink of the benchmark's own.
#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/window/harness/process.h"

namespace sound_stacks {

using Environment = std::map<std::string, std::optional<std::string>>;

// A PulseAudio server of the benchmark's own with a null sink as its only output; the
// program reaches it through PULSE_SERVER. ok() is false where PulseAudio is not installed.
class NullSinkServer {
public:
    NullSinkServer();
    ~NullSinkServer();
    NullSinkServer(const NullSinkServer&) = delete;
    NullSinkServer& operator=(const NullSinkServer&) = delete;
    bool ok() const { return !address_.empty(); }
    const std::string& address() const { return address_; }

private:
    std::string directory_;
    window_testing::Process server_;
    std::string address_;
};

struct Stack {
    std::string name;
    Environment environment;
};

// No sound device first, then each stack there is here; the PulseAudio one only with `pulse`.
std::vector<Stack> stacks(const NullSinkServer& pulse);

// SDL's threads for sound: a device's own, its watcher and a sound server's connection. None
// is left once SDL's audio has ended.
bool sound_threads_running(pid_t pid);

// The machine's load average over 1, 5 and 15 minutes, as "1.20 0.90 0.70".
std::string load_average();

}  // namespace sound_stacks
