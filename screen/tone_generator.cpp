#include "screen/tone_generator.h"

#include <algorithm>
#include <cmath>

namespace screen {

namespace {

int64_t samples_of(double seconds, int rate) {
    return std::max<int64_t>(1, std::llround(seconds * rate));
}

}  // namespace

ToneGenerator::ToneGenerator(int sample_rate)
    : rate_(sample_rate), ramp_(samples_of(ramp_seconds, sample_rate)), signal_(sample_rate) {}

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

double ToneGenerator::tone_sample() {
    double value = 0;
    if (current_.active) value += step(current_);
    if (fading_left_ > 0) {
        const double gain = static_cast<double>(fading_left_) / static_cast<double>(ramp_ + 1);
        value += step(fading_) * gain;
        --fading_left_;
    }
    return value;
}

namespace {

// The library's lround (halves away from zero) and then the sample range, without a call of
// the library for every sample. Rounding within a bound past the range keeps its result.
int16_t sample_of(double value) {
    const double bounded = std::clamp(value, -40000.0, 40000.0);
    long whole = static_cast<long>(bounded);  // toward zero
    const double rest = bounded - static_cast<double>(whole);
    if (rest >= 0.5) ++whole;
    if (rest <= -0.5) --whole;
    return static_cast<int16_t>(std::clamp<long>(whole, INT16_MIN, INT16_MAX));
}

}  // namespace

void ToneGenerator::render(int16_t* out, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (!current_.active && !queue_.empty()) start_next();
        // A new signal waits for the tones and bells, and for the fade of the one before.
        if (idle() && signal_.ready()) signal_.start();
        const double value = tone_sample();
        const double signal = signal_.next();
        // Sums that could leave the sample range only when a signal's fade meets a tone's.
        out[i] = sample_of(value * amplitude + signal);
    }
}

}  // namespace screen
