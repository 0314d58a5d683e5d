#include "screen/web/web_speaker.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "screen/tone_generator.h"
#include "screen/web/module_contract.h"  // the names of Module used here

namespace screen::web {

namespace {

// clang-format off
// Making an audio context takes the page tens of milliseconds, so it is made once the first
// picture has been painted, or at once by the first key or tap if that comes sooner.
EM_JS(void, js_audio_open, (), {
    Module.kvrAudio = null;
    Module.kvrAudioResting = false;
    Module.kvrAudioWaking = false;
    Module.kvrSounds = [];
    Module.kvrBell = null;  // {audio, buffer}: the bell's samples, made once per context
    // `count` samples from the heap at `samples` in a buffer of the context.
    Module.kvrBufferOf = (samples, count) => {
        const audio = Module.kvrAudio;
        const buffer = audio.createBuffer(1, count, audio.sampleRate);
        const data = buffer.getChannelData(0);
        const from = samples >> 1;
        for (let i = 0; i < count; ++i) data[i] = HEAP16[from + i] / 32768;
        return buffer;
    };
    Module.kvrPlayBuffer = (buffer, when, kind) => {
        const audio = Module.kvrAudio;
        const source = audio.createBufferSource();
        const gain = audio.createGain();
        source.buffer = buffer;
        source.connect(gain);
        gain.connect(audio.destination);
        const sound = {source: source, gain: gain, start: when, end: when + buffer.duration,
                       kind: kind};
        Module.kvrSounds.push(sound);
        source.onended = () => {
            const i = Module.kvrSounds.indexOf(sound);
            if (i >= 0) Module.kvrSounds.splice(i, 1);
            gain.disconnect();
        };
        source.start(when);
    };
    Module.kvrOpenAudio = () => {
        if (Module.kvrAudio !== null) return;
        const Context = window.AudioContext || window.webkitAudioContext;
        Module.kvrAudio = false;
        if (!Context) return;
        try {
            Module.kvrAudio = new Context({latencyHint: "interactive"});
        } catch (e) {
            Module.kvrAudio = false;
        }
    };
    requestAnimationFrame(() => setTimeout(Module.kvrOpenAudio, 0));
});

// The audio clock in seconds, or -1 while audio does not run. While a resting context
// resumes, its clock stands still and what is scheduled on it plays once it runs again.
EM_JS(double, js_audio_now, (), {
    const audio = Module.kvrAudio;
    return audio && (audio.state === "running" || Module.kvrAudioWaking) ? audio.currentTime
                                                                        : -1;
});

// The audio clock for a sound to come: a context resting since a silence is resumed, and a
// sound scheduled on its clock now starts the moment it runs again; nothing waits for that.
EM_JS(double, js_audio_wake, (), {
    const audio = Module.kvrAudio;
    if (audio && Module.kvrAudioResting) {
        Module.kvrAudioResting = false;
        Module.kvrAudioWaking = true;
        const woken = () => { Module.kvrAudioWaking = false; };
        audio.resume().then(woken, woken);
    }
    return js_audio_now();
});

// A running context costs the page an audio thread and its timer wakeups even in silence.
EM_JS(void, js_audio_rest, (), {
    const audio = Module.kvrAudio;
    if (!audio || audio.state !== "running" || Module.kvrSounds.length) return;
    Module.kvrAudioResting = true;
    audio.suspend().catch(() => {});
});

EM_JS(int, js_audio_rate, (), {
    return Module.kvrAudio ? Module.kvrAudio.sampleRate : 0;
});

// Plays `count` samples from `samples` at audio time `when`; `kind` is one of sound_kind.
EM_JS(void, js_audio_play, (const int16_t* samples, int count, double when, int kind), {
    Module.kvrPlayBuffer(Module.kvrBufferOf(samples, count), when, kind);
});

// Whether the bell's buffer is made for the context that runs now (a new one needs its own).
EM_JS(int, js_audio_bell_kept, (), {
    return Module.kvrBell !== null && Module.kvrBell.audio === Module.kvrAudio;
});

EM_JS(void, js_audio_keep_bell, (const int16_t* samples, int count), {
    Module.kvrBell = {audio: Module.kvrAudio, buffer: Module.kvrBufferOf(samples, count)};
});

EM_JS(void, js_audio_play_bell, (double when, int kind), {
    Module.kvrPlayBuffer(Module.kvrBell.buffer, when, kind);
});

// Cuts the sounds that have not ended (all, or only those of `kind` if it is not negative):
// one that sounds fades out over `fade` seconds, one still to come never starts.
EM_JS(void, js_audio_cut, (int kind, double now, double fade), {
    for (const sound of Module.kvrSounds.slice()) {
        if (kind >= 0 && sound.kind !== kind) continue;
        if (sound.start >= now) {
            sound.source.stop();
            continue;
        }
        sound.gain.gain.setValueAtTime(1, now);
        sound.gain.gain.linearRampToValueAtTime(0, now + fade);
        sound.source.stop(now + fade);
    }
});

EM_JS(void, js_audio_close, (), {
    // A promise that nothing waits for must not fail the page: the page takes any failure
    // that nobody catches for the program's.
    if (Module.kvrAudio) Module.kvrAudio.close().catch(() => {});
    Module.kvrAudio = false;
    Module.kvrBell = null;
});
// clang-format on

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
    js_audio_play(samples.data(), static_cast<int>(samples.size()), when, kind);
}

// A signal is rendered this far ahead of the audio clock, in pieces of this length: a long
// one never holds the program up, and a page that is slow to wake still hears it whole.
constexpr double signal_ahead_seconds = 2;
constexpr double signal_piece_seconds = 0.5;

}  // namespace

void WebSpeaker::open() { js_audio_open(); }

void WebSpeaker::close() {
    signal_.reset();
    const double now = js_audio_now();
    if (now >= 0) js_audio_cut(any_sound, now, ToneGenerator::ramp_seconds);
    js_audio_close();
}

void WebSpeaker::start_tone(int frequency, double seconds) {
    const double now = js_audio_wake();
    if (now < 0) return;
    js_audio_cut(bell_sound, now, ToneGenerator::ramp_seconds);
    // A tone whose time is over may still sound from the audio's own buffer: it follows it.
    const double when = schedule_.tone(now, seconds);
    if (frequency == 0) return;
    const std::vector<int16_t> samples = render(js_audio_rate(), false, frequency, seconds);
    if (!samples.empty()) {
        play(samples, when, tone_sound);
    }
}

void WebSpeaker::stop() {
    signal_.reset();
    const double now = js_audio_now();
    if (now < 0) return;
    js_audio_cut(any_sound, now, ToneGenerator::ramp_seconds);
    schedule_.stop(now);
}

void WebSpeaker::bell() {
    const double now = js_audio_wake();
    if (now < 0) return;
    // Bells in a row, or a bell behind a tone, come with a gap, so each is heard on its own.
    const std::optional<double> when = schedule_.bell(now);
    if (!when) return;
    // Every bell is the same: its samples are rendered once for the context and kept.
    if (!js_audio_bell_kept()) {
        const std::vector<int16_t> samples = render(js_audio_rate(), true, 0, 0);
        js_audio_keep_bell(samples.data(), static_cast<int>(samples.size()));
    }
    js_audio_play_bell(*when, bell_sound);
}

void WebSpeaker::play_signal(std::span<const SignalStep> steps) {
    const double now = js_audio_wake();
    if (now < 0) return;
    stop_signal();
    const int rate = js_audio_rate();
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
    const double now = js_audio_now();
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
    const double now = js_audio_now();
    if (now >= 0 && schedule_.silent(now - rest_after_seconds)) js_audio_rest();
}

void WebSpeaker::stop_signal() {
    signal_.reset();
    const double now = js_audio_now();
    if (now >= 0) js_audio_cut(signal_sound, now, SignalGenerator::fade_seconds);
}

}  // namespace screen::web
