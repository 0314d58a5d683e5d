#include "screen/tone_generator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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

ToneGenerator::ToneGenerator(int sample_rate)
    : rate_(sample_rate),
      ramp_(samples_of(ramp_seconds, sample_rate)),
      signal_fade_(samples_of(signal_fade_seconds, sample_rate)),
      ring_damp_(samples_of(ring_damp_seconds, sample_rate)),
      whistle_fade_(samples_of(whistle_fade_seconds, sample_rate)) {}

ToneGenerator::Voice ToneGenerator::voice_of(int frequency, double seconds, bool bell) const {
    Voice voice;
    voice.frequency = frequency;
    voice.bell = bell;
    voice.length = std::max<int64_t>(0, std::llround(seconds * rate_));
    voice.active = voice.length > 0;
    return voice;
}

double ToneGenerator::envelope(const Voice& voice) const {
    // Rises over the first samples and falls over the last, so the first and the last
    // sample of a tone are already (and still) audible: the tone has its exact length.
    const double in = static_cast<double>(voice.position + 1) / static_cast<double>(ramp_);
    const double out =
        static_cast<double>(voice.length - voice.position) / static_cast<double>(ramp_);
    return std::min({1.0, in, out});
}

double ToneGenerator::step(Voice& voice) const {
    double value = 0;
    if (voice.frequency > 0) {
        value = (voice.phase < 0.5 ? 1.0 : -1.0) * envelope(voice);
        voice.phase += static_cast<double>(voice.frequency) / rate_;
        voice.phase -= std::floor(voice.phase);
    }
    if (++voice.position >= voice.length) voice.active = false;
    return value;
}

void ToneGenerator::cut_current() {
    if (current_.active && current_.frequency > 0) {
        fading_ = current_;
        fading_left_ = std::min(ramp_, current_.length - current_.position);
    }
    current_.active = false;
}

void ToneGenerator::start_next() {
    while (!current_.active && !queue_.empty()) {
        const Queued next = queue_.front();
        queue_.pop_front();
        current_ = Voice{next.frequency, next.length, 0, 0, next.length > 0, next.bell};
    }
}

void ToneGenerator::start_tone(int frequency, double seconds) {
    std::erase_if(queue_, [](const Queued& queued) { return queued.bell; });
    const Voice tone = voice_of(frequency, seconds, false);
    if (current_.active && !current_.bell) {
        if (tone.active) queue_.push_back({tone.frequency, tone.length, false});
        return;
    }
    cut_current();
    current_ = tone;
}

void ToneGenerator::stop() {
    queue_.clear();
    cut_current();
    stop_signal();
}

void ToneGenerator::play_signal(std::span<const SignalStep> steps) {
    stop_signal();
    int64_t at = 0;
    for (const SignalStep& step : steps) {
        const int64_t length = step_samples(step, rate_);
        if (length == 0) continue;
        const int frequency = step.kind == SignalStep::Kind::gap ? 0 : step.frequency;
        waiting_signal_.push_back({step.kind, frequency, at, at + length});
        at += length;
    }
}

int64_t ToneGenerator::signal_samples(std::span<const SignalStep> steps, int rate) {
    int64_t count = 0;
    for (const SignalStep& step : steps) count += step_samples(step, rate);
    return count;
}

void ToneGenerator::stop_signal() {
    waiting_signal_.clear();
    signal_end_ = std::min(signal_end_, signal_position_ + signal_fade_);
}

void ToneGenerator::start_signal() {
    signal_ = std::move(waiting_signal_);
    waiting_signal_.clear();
    signal_step_ = 0;
    signal_position_ = 0;
    signal_end_ = signal_natural_end_ = signal_.back().end;
    whistle_ = {};
    bell_ring_ = {};
    gong_ring_ = {};
}

void ToneGenerator::Oscillator::tune(double frequency, int rate) {
    const double turns = frequency / rate;
    turn_x = sine_of_turns(turns + 0.25);
    turn_y = sine_of_turns(turns);
}

void ToneGenerator::strike(Ring& ring, const Partial* partials, int frequency) {
    ring.partials = partials;
    ring.struck_at = signal_position_;
    for (int k = 0; k < partial_count; ++k) {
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

double ToneGenerator::ring_sample(Ring& ring) {
    if (ring.partials == nullptr) return 0;
    // A stroke rises over a millisecond from what still rings, so it is sharp but no click.
    const int64_t since = signal_position_ - ring.struck_at;
    const double rise = since < ramp_ ? static_cast<double>(since + 1) / ramp_ : -1;
    double value = 0;
    double weights = 0;
    for (int k = 0; k < partial_count; ++k) {
        const Partial& partial = ring.partials[k];
        weights += partial.weight;
        double& strength = ring.strength[k];
        strength = std::max(strength * ring.decay[k], rise);
        value += partial.weight * strength * ring.partial[k].next();
    }
    return value / weights * stroke_amplitude;
}

double ToneGenerator::signal_sample() {
    while (signal_step_ < signal_.size() && signal_position_ >= signal_[signal_step_].end) {
        ++signal_step_;
    }
    double value = 0;
    if (signal_step_ < signal_.size() && signal_position_ >= signal_[signal_step_].begin) {
        const SignalSpan& span = signal_[signal_step_];
        if (span.kind == SignalStep::Kind::whistle) {
            if (signal_position_ == span.begin) whistle_.tune(span.frequency, rate_);
            if (audible(span.frequency, rate_)) {
                const double in = static_cast<double>(signal_position_ - span.begin + 1);
                const double out = static_cast<double>(span.end - signal_position_);
                const double gain = std::min({1.0, in / whistle_fade_, out / whistle_fade_});
                // The overtone's weight keeps a single zero crossing per half period; the sum
                // peaks at 1.19.
                const double cosine = whistle_.x;
                const double sine = whistle_.next();
                value = (sine + 0.3 * 2 * sine * cosine) / 1.2 * gain * whistle_amplitude;
            }
        } else if (signal_position_ == span.begin) {
            if (span.kind == SignalStep::Kind::bell)
                strike(bell_ring_, bell_partials, span.frequency);
            if (span.kind == SignalStep::Kind::gong)
                strike(gong_ring_, gong_partials, span.frequency);
        }
    }
    if (signal_step_ >= signal_.size() || signal_[signal_step_].kind != SignalStep::Kind::whistle) {
        whistle_ = {};
    }
    const double damp = static_cast<double>(signal_natural_end_ - signal_position_) /
                        static_cast<double>(ring_damp_);
    value += (ring_sample(bell_ring_) + ring_sample(gong_ring_)) * std::min(1.0, damp);
    const double fade = static_cast<double>(signal_end_ - signal_position_) / signal_fade_;
    ++signal_position_;
    return value * std::min(1.0, fade);
}

void ToneGenerator::bell() {
    const Voice bell = voice_of(bell_frequency, bell_seconds, true);
    if (idle()) {
        current_ = bell;
        return;
    }
    const auto waiting = std::count_if(queue_.begin(), queue_.end(), [](const Queued& queued) {
        return queued.bell && queued.frequency > 0;
    });
    if (static_cast<size_t>(waiting) >= bells_waiting_at_most) return;
    queue_.push_back({0, voice_of(0, bell_gap_seconds, true).length, true});
    queue_.push_back({bell.frequency, bell.length, true});
}

void ToneGenerator::render(int16_t* out, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        start_next();
        // A new signal waits for the tones and bells, and for the fade of the one before.
        if (!waiting_signal_.empty() && idle() && signal_position_ >= signal_end_) start_signal();
        double value = 0;
        if (current_.active) value += step(current_);
        if (fading_left_ > 0) {
            const double gain = static_cast<double>(fading_left_) / static_cast<double>(ramp_ + 1);
            value += step(fading_) * gain;
            --fading_left_;
        }
        double signal = 0;
        if (signal_position_ < signal_end_) signal = signal_sample();
        // Sums that could leave the sample range only when a signal's fade meets a tone's.
        out[i] = static_cast<int16_t>(
            std::clamp<long>(std::lround(value * amplitude + signal), INT16_MIN, INT16_MAX));
    }
}

double SoundSchedule::tone(double now, double seconds) {
    bells_waiting_ = 0;
    const double start = std::max(now, tone_end_);
    tone_end_ = start + seconds;
    sound_end_ = tone_end_;
    return start;
}

std::optional<double> SoundSchedule::bell(double now) {
    size_t still = 0;
    for (size_t i = 0; i < bells_waiting_; ++i) {
        if (bell_starts_[i] > now) bell_starts_[still++] = bell_starts_[i];
    }
    bells_waiting_ = still;
    if (sound_end_ <= now) {
        sound_end_ = now + ToneGenerator::bell_seconds;
        return now;
    }
    if (bells_waiting_ >= bells_waiting_at_most) return std::nullopt;
    const double start = sound_end_ + ToneGenerator::bell_gap_seconds;
    bell_starts_[bells_waiting_++] = start;
    sound_end_ = start + ToneGenerator::bell_seconds;
    return start;
}

void SoundSchedule::stop(double now) {
    bells_waiting_ = 0;
    tone_end_ = now;
    sound_end_ = now;
}

}  // namespace screen
