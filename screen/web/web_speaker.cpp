#include "screen/web/web_speaker.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "screen/tone_generator.h"

namespace screen::web {

namespace {

// clang-format off
// Making an audio context takes the page tens of milliseconds, so it is made once the first
// picture has been painted, or at once by the first key or tap if that comes sooner.
EM_JS(void, js_audio_open, (), {
    Module.kvrAudio = null;
    Module.kvrSounds = [];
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

// The audio clock in seconds, or -1 while audio does not run.
EM_JS(double, js_audio_now, (), {
    const audio = Module.kvrAudio;
    return audio && audio.state === "running" ? audio.currentTime : -1;
});

EM_JS(int, js_audio_rate, (), {
    return Module.kvrAudio ? Module.kvrAudio.sampleRate : 0;
});

// Plays `count` samples from `samples` at audio time `when`.
EM_JS(void, js_audio_play, (const int16_t* samples, int count, double when, int is_bell), {
    const audio = Module.kvrAudio;
    const buffer = audio.createBuffer(1, count, audio.sampleRate);
    const data = buffer.getChannelData(0);
    const from = samples >> 1;
    for (let i = 0; i < count; ++i) data[i] = HEAP16[from + i] / 32768;
    const source = audio.createBufferSource();
    const gain = audio.createGain();
    source.buffer = buffer;
    source.connect(gain);
    gain.connect(audio.destination);
    const sound = {source: source, gain: gain, start: when, end: when + count / audio.sampleRate,
                   bell: is_bell !== 0};
    Module.kvrSounds.push(sound);
    source.onended = () => {
        const i = Module.kvrSounds.indexOf(sound);
        if (i >= 0) Module.kvrSounds.splice(i, 1);
        gain.disconnect();
    };
    source.start(when);
});

// Cuts the sounds that have not ended (only the bells if `bells_only`): one that sounds fades
// out over `fade` seconds, one still to come never starts.
EM_JS(void, js_audio_cut, (int bells_only, double now, double fade), {
    for (const sound of Module.kvrSounds.slice()) {
        if (bells_only && !sound.bell) continue;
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
    if (Module.kvrAudio) Module.kvrAudio.close();
    Module.kvrAudio = false;
});
// clang-format on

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

}  // namespace

void WebSpeaker::open() { js_audio_open(); }

void WebSpeaker::close() {
    const double now = js_audio_now();
    if (now >= 0) js_audio_cut(0, now, ToneGenerator::ramp_seconds);
    js_audio_close();
}

void WebSpeaker::start_tone(int frequency, double seconds) {
    const double now = js_audio_now();
    if (now < 0) return;
    js_audio_cut(1, now, ToneGenerator::ramp_seconds);
    // A tone whose time is over may still sound from the audio's own buffer: it follows it.
    const double when = schedule_.tone(now, seconds);
    if (frequency == 0) return;
    const std::vector<int16_t> samples = render(js_audio_rate(), false, frequency, seconds);
    if (!samples.empty()) {
        js_audio_play(samples.data(), static_cast<int>(samples.size()), when, 0);
    }
}

void WebSpeaker::stop() {
    const double now = js_audio_now();
    if (now < 0) return;
    js_audio_cut(0, now, ToneGenerator::ramp_seconds);
    schedule_.stop(now);
}

void WebSpeaker::bell() {
    const double now = js_audio_now();
    if (now < 0) return;
    // Bells in a row, or a bell behind a tone, come with a gap, so each is heard on its own.
    const std::optional<double> when = schedule_.bell(now);
    if (!when) return;
    const std::vector<int16_t> samples = render(js_audio_rate(), true, 0, 0);
    js_audio_play(samples.data(), static_cast<int>(samples.size()), *when, 1);
}

}  // namespace screen::web
