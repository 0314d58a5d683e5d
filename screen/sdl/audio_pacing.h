// Keeps the audio thread to the pace of the clock on a sound device that takes every buffer at
// once (ALSA's null device, a file): with nothing to wait for, SDL's audio thread would render
// buffer after buffer as fast as the processor allows. A device that makes the thread wait for
// room, as every device that plays does, is never held up: each wait it makes starts the count
// again, so its own clock sets the pace and the samples reach it as they would without this.
#pragma once

#include <cstdint>
#include <optional>

namespace screen::sdl {

class AudioPacing {
public:
    // Running ahead of the clock by more than this, the thread waits until it is only
    // `wait_to_lead` ahead; in between it renders at once. Buffers come in bursts of that
    // difference, so the thread wakes a few times a second, not every buffer.
    static constexpr double most_lead_seconds = 0.2;
    static constexpr double wait_to_lead_seconds = 0.1;

    AudioPacing(int sample_rate, int buffer_samples);

    // At the start of a buffer, at `now` (monotonic seconds): when to render it, or nothing
    // for at once.
    std::optional<double> render_at(double now);
    // At the end of a buffer of `samples` samples, at `now`.
    void rendered(double now, int samples);

private:
    double rate_;
    // A wait longer than this between one buffer's end and the next one's start is the
    // device's (or the program's hold): the count starts again from there.
    double device_wait_;
    bool counting_ = false;
    double since_ = 0;     // when the count started
    int64_t samples_ = 0;  // rendered since then
    double last_end_ = 0;  // the end of the last buffer
};

}  // namespace screen::sdl
