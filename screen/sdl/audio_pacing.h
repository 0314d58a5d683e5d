// Keeps the audio thread to the pace of the clock on a sound device that takes every buffer at
// once (ALSA's null device, a file): with nothing to wait for, SDL's audio thread would render
// buffer after buffer as fast as the processor allows. A device that makes the thread wait for
// room, as every device that plays does, is never held up: its waits keep the thread from ever
// running that far ahead. Only falling behind the clock, as after a hold in silence, starts the
// count again; a thread merely held up by a busy machine keeps the lead it has, or it would run
// ahead once more after every such moment. A device whose clock ran fast would need minutes of
// unbroken sound to gain the lead, and every hold in silence starts its count afresh.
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

    explicit AudioPacing(int sample_rate);

    // At the start of a buffer, at `now` (monotonic seconds): when to render it, or nothing
    // for at once.
    std::optional<double> render_at(double now);
    // At the end of a buffer of `samples` samples.
    void rendered(int samples);

private:
    double rate_;
    bool counting_ = false;
    double since_ = 0;     // when the count started
    int64_t samples_ = 0;  // rendered since then
};

}  // namespace screen::sdl
