#include "screen/signal_generator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "screen/sample_pairs.h"
#include "screen/signal_instruments.h"

namespace screen {

namespace {

// Whistle steps and strokes are heard below this; others would only alias.
bool audible(double frequency, int rate) { return frequency > 0 && frequency < rate / 2.0; }

// The library's sine and exponential would more than double what sound costs the page's
// module; these series are exact to far below one step of a sample.
// sin(2 pi turns): folded to a quarter turn either side of zero, then its series to x^11.
double sine_of_turns(double turns) {
    double t = turns - std::floor(turns + 0.5);  // -0.5 to 0.5
    if (t > 0.25) t = 0.5 - t;
    if (t < -0.25) t = -0.5 - t;
    const double x = 2 * std::numbers::pi * t;
    const double x2 = x * x;
    return x * (1 - x2 / 6 * (1 - x2 / 20 * (1 - x2 / 42 * (1 - x2 / 72 * (1 - x2 / 110)))));
}

// e^-x for the small x of a loss per sample (a few thousandths at most).
double loss_per_sample(double x) { return 1 - x * (1 - x / 2 * (1 - x / 3 * (1 - x / 4))); }

int64_t step_samples(const SignalStep& step, int rate) {
    return std::max<int64_t>(0, std::llround(step.seconds * rate));
}

}  // namespace

SignalGenerator::SignalGenerator(int sample_rate)
    : rate_(sample_rate),
      fade_(samples_of(fade_seconds, sample_rate)),
      ring_damp_(samples_of(instruments::ring_damp_seconds, sample_rate)),
      whistle_fade_(samples_of(instruments::whistle_fade_seconds, sample_rate)),
      stroke_rise_(samples_of(instruments::stroke_rise_seconds, sample_rate)) {}

int64_t SignalGenerator::sample_count(std::span<const SignalStep> steps, int rate) {
    int64_t count = 0;
    for (const SignalStep& step : steps) count += step_samples(step, rate);
    return count;
}

void SignalGenerator::play(std::span<const SignalStep> steps) {
    stop();
    int64_t at = 0;
    for (const SignalStep& step : steps) {
        const int64_t length = step_samples(step, rate_);
        if (length == 0) continue;
        const int frequency = step.kind == SignalStep::Kind::gap ? 0 : step.frequency;
        waiting_.push_back({step.kind, frequency, at, at + length});
        at += length;
    }
}

void SignalGenerator::stop() {
    waiting_.clear();
    end_ = std::min(end_, position_ + fade_);
}

void SignalGenerator::start() {
    spans_ = std::move(waiting_);
    waiting_.clear();
    step_ = 0;
    position_ = 0;
    end_ = natural_end_ = spans_.back().end;
    whistle_ = {};
    bell_ring_ = {};
    gong_ring_ = {};
}

// Renders a sample at a time only at the edges; in between, a run at a time, with no test
// for an edge in every sample. Every sample is the same as one at a time.
void SignalGenerator::render(double* out, size_t count) {
    size_t done = 0;
    while (done < count && !over()) {
        const size_t run = steady_run(count - done);
        if (run == 0) {
            out[done++] = sample();
        } else {
            render_steady(out + done, run);
            done += run;
        }
    }
    std::fill(out + done, out + count, 0.0);
}

size_t SignalGenerator::steady_run(size_t most) {
    while (step_ < spans_.size() && position_ >= spans_[step_].end) ++step_;
    if (step_ >= spans_.size()) return 0;
    const Span& span = spans_[step_];
    // The first sample of a step strikes or tunes.
    if (position_ == span.begin) return 0;
    int64_t until = std::min({span.end, end_ - fade_, natural_end_ - ring_damp_});
    if (span.kind == SignalStep::Kind::whistle && audible(span.frequency, rate_)) {
        if (position_ < span.begin + whistle_fade_) return 0;
        until = std::min(until, span.end - whistle_fade_);
    }
    for (const Ring* ring : {&bell_ring_, &gong_ring_}) {
        if (ring->struck && position_ < ring->struck_at + stroke_rise_) return 0;
    }
    return until > position_ ? static_cast<size_t>(
                                   std::min<int64_t>(until - position_, static_cast<int64_t>(most)))
                             : 0;
}

namespace {

using pairs::load;
using pairs::Pair;
using pairs::store;

// A ring's partials past their rise, in pairs of lanes: each lane computes what the loop over
// the partials in ring_sample does for its partial, in the same order, and the sum adds them up
// in the order of that loop.
struct SteadyRing {
    static constexpr int pairs = 3;
    Pair x[pairs], y[pairs], turn_x[pairs], turn_y[pairs], weight[pairs], strength[pairs],
        decay[pairs];
    double weights;

    template <typename Ring>
    explicit SteadyRing(const Ring& ring) : weights(ring.weights) {
        for (int p = 0; p < pairs; ++p) {
            x[p] = load<Pair>(ring.x + 2 * p);
            y[p] = load<Pair>(ring.y + 2 * p);
            turn_x[p] = load<Pair>(ring.turn_x + 2 * p);
            turn_y[p] = load<Pair>(ring.turn_y + 2 * p);
            weight[p] = load<Pair>(ring.weight + 2 * p);
            strength[p] = load<Pair>(ring.strength + 2 * p);
            decay[p] = load<Pair>(ring.decay + 2 * p);
        }
    }
    template <typename Ring>
    void keep(Ring& ring) const {
        for (int p = 0; p < pairs; ++p) {
            store(ring.x + 2 * p, x[p]);
            store(ring.y + 2 * p, y[p]);
            store(ring.strength + 2 * p, strength[p]);
        }
    }
    // The sum over the partials of the next sample, before its division by their weights.
    double next_sum() {
        Pair term[pairs];
#pragma GCC unroll 3
        for (int p = 0; p < pairs; ++p) {
            strength[p] *= decay[p];
            term[p] = weight[p] * strength[p] * y[p];
            const Pair turned_x = x[p] * turn_x[p] - y[p] * turn_y[p];
            y[p] = y[p] * turn_x[p] + x[p] * turn_y[p];
            x[p] = turned_x;
        }
        double value = 0;
        value += term[0][0];
        value += term[0][1];
        value += term[1][0];
        value += term[1][1];
        value += term[2][0];
        return value;
    }
};

static_assert(SteadyRing::pairs * 2 == SignalGenerator::partials_per_stroke + 1);

// The longest steady run rendered at once.
constexpr size_t steady_piece = 256;

// A steady run: a blast at full strength or none, and the rings that were struck. The
// damping and the fade at the end are whole here, and so left out. Each oscillator's turns
// go one after another; what follows from them goes over the whole run at once.
template <typename Whistle>
void steady_samples(double* out, size_t count, bool whistles, bool bell, bool gong,
                    Whistle& kept_whistle, SteadyRing& kept_bell, SteadyRing& kept_gong) {
    // Copies of their own, which the loops keep in registers.
    Whistle whistle = kept_whistle;
    SteadyRing bell_ring = kept_bell;
    SteadyRing gong_ring = kept_gong;
    double bell_sum[steady_piece];
    double gong_sum[steady_piece];
    if (whistles) {
        for (size_t i = 0; i < count; ++i) {
            const double cosine = whistle.x;
            const double sine = whistle.next();
            out[i] = sine + 0.3 * 2 * sine * cosine;
        }
        pairs::over_pairs(count, [out]<typename T>(size_t i) {
            store(out + i, load<T>(out + i) / 1.2 * instruments::whistle_amplitude);
        });
    } else {
        std::fill_n(out, count, 0.0);
    }
    if (bell) {
        for (size_t i = 0; i < count; ++i) bell_sum[i] = bell_ring.next_sum();
    }
    if (gong) {
        for (size_t i = 0; i < count; ++i) gong_sum[i] = gong_ring.next_sum();
    }
    const double bell_weights = bell_ring.weights;
    const double gong_weights = gong_ring.weights;
    pairs::over_pairs(count, [&]<typename T>(size_t i) {
        T bell_value{};
        T gong_value{};
        if (bell) {
            bell_value = load<T>(bell_sum + i) / bell_weights * instruments::stroke_amplitude;
        }
        if (gong) {
            gong_value = load<T>(gong_sum + i) / gong_weights * instruments::stroke_amplitude;
        }
        store(out + i, load<T>(out + i) + (bell_value + gong_value));
    });
    kept_whistle = whistle;
    kept_bell = bell_ring;
    kept_gong = gong_ring;
}

}  // namespace

void SignalGenerator::render_steady(double* out, size_t count) {
    const Span& span = spans_[step_];
    const bool whistles = span.kind == SignalStep::Kind::whistle && audible(span.frequency, rate_);
    if (span.kind != SignalStep::Kind::whistle) whistle_ = {};
    SteadyRing bell(bell_ring_);
    SteadyRing gong(gong_ring_);
    for (size_t done = 0; done < count; done += steady_piece) {
        steady_samples(out + done, std::min(steady_piece, count - done), whistles,
                       bell_ring_.struck, gong_ring_.struck, whistle_, bell, gong);
    }
    bell.keep(bell_ring_);
    gong.keep(gong_ring_);
    position_ += static_cast<int64_t>(count);
}

void SignalGenerator::Oscillator::tune(double frequency, int rate) {
    const double turns = frequency / rate;
    turn_x = sine_of_turns(turns + 0.25);
    turn_y = sine_of_turns(turns);
}

void SignalGenerator::strike(Ring& ring, const instruments::Partial* partials, int frequency) {
    ring.struck = true;
    ring.struck_at = position_;
    ring.weights = 0;
    for (int k = 0; k < partials_per_stroke; ++k) {
        ring.weight[k] = partials[k].weight;
        ring.weights += partials[k].weight;
        ring.decay[k] = loss_per_sample(1.0 / (partials[k].ring_seconds * rate_));
        // Partials above half the rate would only alias: they stay silent.
        const double frequency_k = frequency * partials[k].ratio;
        Oscillator partial{ring.x[k], ring.y[k], ring.turn_x[k], ring.turn_y[k]};
        if (audible(frequency_k, rate_)) {
            partial.tune(frequency_k, rate_);
        } else {
            partial = {};
        }
        ring.x[k] = partial.x;
        ring.y[k] = partial.y;
        ring.turn_x[k] = partial.turn_x;
        ring.turn_y[k] = partial.turn_y;
    }
}

namespace {

// The next value of a ring's oscillator k, as Oscillator::next.
double turn(double* x, double* y, const double* turn_x, const double* turn_y, int k) {
    const double value = y[k];
    const double turned_x = x[k] * turn_x[k] - y[k] * turn_y[k];
    y[k] = y[k] * turn_x[k] + x[k] * turn_y[k];
    x[k] = turned_x;
    return value;
}

}  // namespace

double SignalGenerator::ring_sample(Ring& ring) {
    if (!ring.struck) return 0;
    const int64_t since = position_ - ring.struck_at;
    double value = 0;
    if (since < stroke_rise_) {
        const double rise = static_cast<double>(since + 1) / stroke_rise_;
        for (int k = 0; k < partials_per_stroke; ++k) {
            double& strength = ring.strength[k];
            strength = std::max(strength * ring.decay[k], rise);
            value += ring.weight[k] * strength * turn(ring.x, ring.y, ring.turn_x, ring.turn_y, k);
        }
    } else {
        // Past the rise a strength only dies away.
        for (int k = 0; k < partials_per_stroke; ++k) {
            double& strength = ring.strength[k];
            strength *= ring.decay[k];
            value += ring.weight[k] * strength * turn(ring.x, ring.y, ring.turn_x, ring.turn_y, k);
        }
    }
    return value / ring.weights * instruments::stroke_amplitude;
}

double SignalGenerator::whistle_sample(const Span& span) {
    if (position_ == span.begin) whistle_.tune(span.frequency, rate_);
    if (!audible(span.frequency, rate_)) return 0;
    const double in = static_cast<double>(position_ - span.begin + 1);
    const double out = static_cast<double>(span.end - position_);
    const double gain = std::min({1.0, in / whistle_fade_, out / whistle_fade_});
    // The overtone's weight keeps a single zero crossing per half period; the sum peaks at
    // 1.19.
    const double cosine = whistle_.x;
    const double sine = whistle_.next();
    return (sine + 0.3 * 2 * sine * cosine) / 1.2 * gain * instruments::whistle_amplitude;
}

double SignalGenerator::sample() {
    while (step_ < spans_.size() && position_ >= spans_[step_].end) ++step_;
    double value = 0;
    if (step_ < spans_.size() && position_ >= spans_[step_].begin) {
        const Span& span = spans_[step_];
        if (span.kind == SignalStep::Kind::whistle) {
            value = whistle_sample(span);
        } else if (position_ == span.begin) {
            if (span.kind == SignalStep::Kind::bell) {
                strike(bell_ring_, instruments::bell_partials, span.frequency);
            }
            if (span.kind == SignalStep::Kind::gong) {
                strike(gong_ring_, instruments::gong_partials, span.frequency);
            }
        }
    }
    if (step_ >= spans_.size() || spans_[step_].kind != SignalStep::Kind::whistle) whistle_ = {};
    // The damping and the fade are whole until their last samples: divided only there.
    const int64_t to_natural_end = natural_end_ - position_;
    const double damp = to_natural_end < ring_damp_
                            ? static_cast<double>(to_natural_end) / static_cast<double>(ring_damp_)
                            : 1.0;
    value += (ring_sample(bell_ring_) + ring_sample(gong_ring_)) * std::min(1.0, damp);
    const int64_t to_end = end_ - position_;
    const double fade = to_end < fade_ ? static_cast<double>(to_end) / fade_ : 1.0;
    ++position_;
    return value * std::min(1.0, fade);
}

}  // namespace screen
