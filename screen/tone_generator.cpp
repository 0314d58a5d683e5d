#include "screen/tone_generator.h"

#include <algorithm>
#include <cmath>

#include "screen/sample_pairs.h"

namespace screen {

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

// The library's lround (halves away from zero) within the sample range, without a call of
// the library for every sample and without a branch, for one sample or, in the same steps, for
// a pair. Bounding first gives what rounding first would: the bounds are whole numbers.
using pairs::pick;
using pairs::toward_zero;

template <typename T>
T rounded_in_range(T value) {
    constexpr double least = INT16_MIN;
    constexpr double most = INT16_MAX;
    const T up_to_least = pick(value < least, T{} + least, value);
    const T bounded = pick(up_to_least > most, T{} + most, up_to_least);
    const T whole = toward_zero(bounded);
    const T rest = bounded - whole;
    const T one = T{} + 1.0;
    const T none{};
    return whole + pick(rest >= 0.5, one, none) - pick(rest <= -0.5, one, none);
}

}  // namespace

void ToneGenerator::render(int16_t* out, size_t count) {
    // The tones a sample at a time, the signal a piece at a time beside them.
    constexpr size_t piece = 256;
    double tones[piece];
    double signal[piece];
    while (count > 0) {
        const size_t n = std::min(count, piece);
        // A new signal waits for the tones and bells, and for the fade of the one before;
        // the signal before it is rendered up to where it starts.
        const int64_t left = signal_.samples_left();
        size_t signal_from = 0;
        // Silence under the signal while no tone or bell sounds or waits.
        const bool tones_idle = idle();
        if (tones_idle) {
            std::fill_n(tones, n, 0.0);
            if (signal_.waiting() && left < static_cast<int64_t>(n)) {
                signal_from = static_cast<size_t>(left);
                signal_.render(signal, signal_from);
                signal_.start();
            }
        }
        for (size_t i = 0; i < n && !tones_idle; ++i) {
            if (!current_.active && !queue_.empty()) start_next();
            if (signal_.waiting() && static_cast<int64_t>(i) >= left && idle()) {
                signal_.render(signal, i);
                signal_.start();
                signal_from = i;
            }
            tones[i] = tone_sample();
        }
        signal_.render(signal + signal_from, n - signal_from);
        // Sums that could leave the sample range only when a signal's fade meets a tone's.
        pairs::over_pairs(n, [&]<typename T>(size_t i) {
            const T sum = pairs::load<T>(tones + i) * amplitude + pairs::load<T>(signal + i);
            pairs::store(tones + i, rounded_in_range(sum));
        });
        for (size_t i = 0; i < n; ++i) out[i] = static_cast<int16_t>(tones[i]);
        out += n;
        count -= n;
    }
}

}  // namespace screen
