#include "screen/web/web_speaker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "screen/tone_generator.h"

// The JavaScript side, in web_speaker.js.
extern "C" {
void kvr_audio_open();
double kvr_audio_now();
double kvr_audio_wake();
void kvr_audio_rest();
int kvr_audio_rate();
void kvr_audio_play(const int16_t* samples, int count, double when, int kind);
int kvr_audio_bell_kept();
void kvr_audio_keep_bell(const int16_t* samples, int count);
void kvr_audio_play_bell(double when, int kind);
void kvr_audio_cut(int kind, double now, double fade);
void kvr_audio_close();
}

namespace screen::web {

namespace {

enum sound_kind { any_sound = -1, tone_sound = 0, bell_sound = 1, signal_sound = 2 };

// The samples of one sound as the generator makes them, fades included.
std::vector<int16_t> render(int rate, bool bell, int frequency, double seconds) {
    ToneGenerator generator(rate);
    if (bell) {
        generator.bell();
        seconds = ToneGenerator::bell_seconds;
    } else {
        generator.start_tone(frequency, seconds);
    }
    std::vector<int16_t> samples(static_cast<size_t>(std::llround(seconds * rate)));
    generator.render(samples.data(), samples.size());
    return samples;
}

void play(const std::vector<int16_t>& samples, double when, sound_kind kind) {
    kvr_audio_play(samples.data(), static_cast<int>(samples.size()), when, kind);
}

// A signal is rendered this far ahead of the audio clock, in pieces of this length: a long
// one never holds the program up, and a page that is slow to wake still hears it whole.
constexpr double signal_ahead_seconds = 2;
constexpr double signal_piece_seconds = 0.5;

}  // namespace

void WebSpeaker::open() { kvr_audio_open(); }

void WebSpeaker::close() {
    signal_.reset();
    const double now = kvr_audio_now();
    if (now >= 0) kvr_audio_cut(any_sound, now, ToneGenerator::ramp_seconds);
    kvr_audio_close();
}

void WebSpeaker::start_tone(int frequency, double seconds) {
    const double now = kvr_audio_wake();
    if (now < 0) return;
    kvr_audio_cut(bell_sound, now, ToneGenerator::ramp_seconds);
    // A tone whose time is over may still sound from the audio's own buffer: it follows it.
    const double when = schedule_.tone(now, seconds);
    if (frequency == 0) return;
    const std::vector<int16_t> samples = render(kvr_audio_rate(), false, frequency, seconds);
    if (!samples.empty()) {
        play(samples, when, tone_sound);
    }
}

void WebSpeaker::stop() {
    signal_.reset();
    const double now = kvr_audio_now();
    if (now < 0) return;
    kvr_audio_cut(any_sound, now, ToneGenerator::ramp_seconds);
    schedule_.stop(now);
}

void WebSpeaker::bell() {
    const double now = kvr_audio_wake();
    if (now < 0) return;
    // Bells in a row, or a bell behind a tone, come with a gap, so each is heard on its own.
    const std::optional<double> when = schedule_.bell(now);
    if (!when) return;
    // Every bell is the same: its samples are rendered once for the context and kept.
    if (!kvr_audio_bell_kept()) {
        const std::vector<int16_t> samples = render(kvr_audio_rate(), true, 0, 0);
        kvr_audio_keep_bell(samples.data(), static_cast<int>(samples.size()));
    }
    kvr_audio_play_bell(*when, bell_sound);
}

void WebSpeaker::play_signal(std::span<const SignalStep> steps) {
    const double now = kvr_audio_wake();
    if (now < 0) return;
    stop_signal();
    const int rate = kvr_audio_rate();
    const int64_t count = SignalGenerator::sample_count(steps, rate);
    if (count == 0) return;
    // Behind a tone or bell that sounds, on a whole sample of the audio clock, so that its
    // pieces join sample to sample.
    const double start = std::ceil(schedule_.end(now) * rate) / rate;
    signal_.emplace(SignalPieces{ToneGenerator(rate), rate, 0, count, start});
    signal_->generator.play_signal(steps);
    keep_signal_ahead();
}

void WebSpeaker::keep_signal_ahead() {
    if (!signal_) return;
    const double now = kvr_audio_now();
    if (now < 0) return;
    SignalPieces& signal = *signal_;
    std::vector<int16_t> piece;
    const auto at = [&signal](int64_t sample) {
        return signal.start + static_cast<double>(sample) / signal.rate;
    };
    while (signal.done < signal.count && at(signal.done) < now + signal_ahead_seconds) {
        const int64_t n = std::min<int64_t>(signal.count - signal.done,
                                            std::llround(signal_piece_seconds * signal.rate));
        piece.resize(static_cast<size_t>(n));
        signal.generator.render(piece.data(), piece.size());
        // A piece whose time went by while the page slept is dropped: the rest keeps its time.
        if (at(signal.done + n) > now) play(piece, at(signal.done), signal_sound);
        signal.done += n;
    }
    if (signal.done == signal.count) signal_.reset();
}

void WebSpeaker::rest_if_silent() {
    if (signal_) return;
    const double now = kvr_audio_now();
    if (now >= 0 && schedule_.silent(now - rest_after_seconds)) kvr_audio_rest();
}

void WebSpeaker::stop_signal() {
    signal_.reset();
    const double now = kvr_audio_now();
    if (now >= 0) kvr_audio_cut(signal_sound, now, SignalGenerator::fade_seconds);
}

}  // namespace screen::web
