#include "screen/signal_generator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "screen/signal_instruments.h"

namespace screen {

namespace {

int64_t samples_of(double seconds, int rate) {
    return std::max<int64_t>(1, std::llround(seconds * rate));
}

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

void SignalGenerator::Oscillator::tune(double frequency, int rate) {
    const double turns = frequency / rate;
    turn_x = sine_of_turns(turns + 0.25);
    turn_y = sine_of_turns(turns);
}

void SignalGenerator::strike(Ring& ring, const instruments::Partial* partials, int frequency) {
    ring.partials = partials;
    ring.struck_at = position_;
    ring.weights = 0;
    for (int k = 0; k < partials_per_stroke; ++k) {
        ring.weight[k] = partials[k].weight;
        ring.weights += partials[k].weight;
        ring.decay[k] = loss_per_sample(1.0 / (partials[k].ring_seconds * rate_));
        // Partials above half the rate would only alias: they stay silent.
        const double frequency_k = frequency * partials[k].ratio;
        if (audible(frequency_k, rate_)) {
            ring.partial[k].tune(frequency_k, rate_);
        } else {
            ring.partial[k] = {};
        }
    }
}

double SignalGenerator::ring_sample(Ring& ring) {
    if (ring.partials == nullptr) return 0;
    const int64_t since = position_ - ring.struck_at;
    double value = 0;
    if (since < stroke_rise_) {
        const double rise = static_cast<double>(since + 1) / stroke_rise_;
        for (int k = 0; k < partials_per_stroke; ++k) {
            double& strength = ring.strength[k];
            strength = std::max(strength * ring.decay[k], rise);
            value += ring.weight[k] * strength * ring.partial[k].next();
        }
    } else {
        // Past the rise a strength only dies away.
        for (int k = 0; k < partials_per_stroke; ++k) {
            double& strength = ring.strength[k];
            strength *= ring.decay[k];
            value += ring.weight[k] * strength * ring.partial[k].next();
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
