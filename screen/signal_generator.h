// The samples of a signal: whistle blasts and bell and gong strokes, step after step, as the
// instruments (signal_instruments.h) sound them. Runs on the audio thread; the owner locks.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "screen/screen.h"

namespace screen {

namespace instruments {
struct Partial;
}

// At least one sample for `seconds` at `rate`: the length of a ramp or a fade.
inline int64_t samples_of(double seconds, int rate) {
    return std::max<int64_t>(1, std::llround(seconds * rate));
}

class SignalGenerator {
public:
    // A stopped signal fades out over this; so do a signal's last samples.
    static constexpr double fade_seconds = 0.01;
    // The partials of one struck instrument.
    static constexpr int partials_per_stroke = 5;

    explicit SignalGenerator(int sample_rate);

    // How many samples a signal of these steps lasts.
    static int64_t sample_count(std::span<const SignalStep> steps, int rate);

    // Keeps the steps of a signal until it starts; a signal still sounding fades out first.
    void play(std::span<const SignalStep> steps);
    // Fades a sounding signal out and drops the one that waits.
    void stop();
    // A signal waits to start.
    bool waiting() const { return !waiting_.empty(); }
    // Samples until the sounding signal has ended or faded out (0 once it has).
    int64_t samples_left() const { return std::max<int64_t>(0, end_ - position_); }
    void start();
    // Nothing sounds or waits.
    bool idle() const { return waiting_.empty() && over(); }

    // The next `count` samples, in the sample range (0 while nothing sounds).
    void render(double* out, size_t count);

private:
    struct Span {
        SignalStep::Kind kind;
        int frequency;
        int64_t begin, end;  // samples from the signal's start
    };
    // A sine as a point turning on the unit circle, a fixed turn per sample: a few products
    // per sample instead of a sine, so that a long signal renders fast enough for the page
    // to render it at once.
    struct Oscillator {
        double x = 1, y = 0;  // y is the sine
        double turn_x = 1, turn_y = 0;
        void tune(double frequency, int rate);
        double next() {
            const double value = y;
            const double turned_x = x * turn_x - y * turn_y;
            y = y * turn_x + x * turn_y;
            x = turned_x;
            return value;
        }
    };
    // The partials of an instrument that was struck, ringing: each field a row over the
    // partials, one more than there are, so that they fill pairs of lanes. The last is silent
    // (a point that does not turn, of no strength) and adds nothing.
    static constexpr int lanes = partials_per_stroke + 1;
    struct Ring {
        bool struck = false;
        // The partials' weights and their sum, kept here where the loop over them reads them.
        alignas(16) double weight[lanes] = {};
        double weights = 0;
        // The partials' oscillators, as in Oscillator.
        alignas(16) double x[lanes] = {1, 1, 1, 1, 1, 1};
        alignas(16) double y[lanes] = {};
        alignas(16) double turn_x[lanes] = {1, 1, 1, 1, 1, 1};
        alignas(16) double turn_y[lanes] = {};
        alignas(16) double strength[lanes] = {};
        alignas(16) double decay[lanes] = {};  // per sample
        int64_t struck_at = -1;                // sample of the last stroke
    };

    // The sounding signal has ended, or faded out after a stop.
    bool over() const { return position_ >= end_; }
    double sample();
    double whistle_sample(const Span& span);
    void strike(Ring& ring, const instruments::Partial* partials, int frequency);
    double ring_sample(Ring& ring);
    // How many of the next samples (up to `most`) are free of every edge: of a step, a
    // stroke's rise, a blast's fades, the damping and the fade at the end. 0 if the next
    // sample is at one.
    size_t steady_run(size_t most);
    // Renders a steady run of `count` samples.
    void render_steady(double* out, size_t count);

    int rate_;
    int64_t fade_;
    int64_t ring_damp_;
    int64_t whistle_fade_;
    int64_t stroke_rise_;

    std::vector<Span> spans_;    // sounding
    std::vector<Span> waiting_;  // to start once the speaker is free
    size_t step_ = 0;
    int64_t position_ = 0;
    int64_t end_ = 0;  // where the signal ends, or its fade out after a stop
    int64_t natural_end_ = 0;
    Oscillator whistle_;
    Ring bell_ring_;
    Ring gong_ring_;
};

}  // namespace screen
