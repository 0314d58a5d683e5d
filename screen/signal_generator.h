// The samples of a signal: whistle blasts and bell and gong strokes, step after step, as the
// instruments (signal_instruments.h) sound them. Runs on the audio thread; the owner locks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "screen/screen.h"

namespace screen {

namespace instruments {
struct Partial;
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
    // A signal waits and the one before has faded out: it may start.
    bool ready() const { return !waiting_.empty() && over(); }
    void start();
    // Nothing sounds or waits.
    bool idle() const { return waiting_.empty() && over(); }

    // The next sample, in the sample range (0 while nothing sounds), and its advance.
    double next() { return position_ < end_ ? sample() : 0; }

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
    // The partials of an instrument that was struck, ringing.
    struct Ring {
        const instruments::Partial* partials = nullptr;
        // The partials' weights and their sum, kept here where the loop over them reads them.
        double weight[partials_per_stroke] = {};
        double weights = 0;
        Oscillator partial[partials_per_stroke];
        double strength[partials_per_stroke] = {};
        double decay[partials_per_stroke] = {};  // per sample
        int64_t struck_at = -1;                  // sample of the last stroke
    };

    // The sounding signal has ended, or faded out after a stop.
    bool over() const { return position_ >= end_; }
    double sample();
    double whistle_sample(const Span& span);
    void strike(Ring& ring, const instruments::Partial* partials, int frequency);
    double ring_sample(Ring& ring);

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
