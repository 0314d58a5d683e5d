// The samples of the speaker: square-wave tones of exact length and the console bell, with
// short ramps so that no start, end or cut clicks, and over them a signal's samples
// (signal_generator.h). Runs on the audio thread; the owner locks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>

#include "screen/screen.h"
#include "screen/signal_generator.h"

namespace screen {

// At most one bell waits behind the sound that plays; one asked for while a bell waits is
// dropped, so a held or flooded key's bells end soon after the key is let go.
inline constexpr size_t bells_waiting_at_most = 1;

class ToneGenerator {
public:
    // The console bell: a short, clear tone, distinct from the trainer's own tones (900 Hz
    // and 165 Hz), with a short gap before a bell queued behind another sound.
    static constexpr int bell_frequency = 800;
    static constexpr double bell_seconds = 0.1;
    static constexpr double bell_gap_seconds = 0.05;
    // Length of the fade in and out: 1 ms is inaudible as a ramp and long enough for no click.
    static constexpr double ramp_seconds = 0.001;
    static constexpr int16_t amplitude = 6000;

    explicit ToneGenerator(int sample_rate);

    // Exactly round(seconds * rate) samples of a square wave (frequency 0: silence). Cuts a
    // sounding bell and drops queued ones, fading the bell out while the tone fades in. A tone
    // still sounding is one whose time is over but whose last samples the audio buffer holds
    // back: the new tone follows it, so that both keep their exact lengths.
    void start_tone(int frequency, double seconds);
    // Fades out whatever sounds and drops what waits.
    void stop();
    // Sounds the bell now, or queues it behind what sounds or waits, unless a bell waits.
    void bell();

    // Plays the steps of a signal one after another, starting once no tone or bell sounds or
    // waits; a signal still sounding fades out first. A signal that has started plays on
    // under a tone until it is stopped.
    void play_signal(std::span<const SignalStep> steps) { signal_.play(steps); }
    // Fades a sounding signal out and drops the rest of it; `stop` does so too.
    void stop_signal() { signal_.stop(); }

    // Fills `out` with the next samples.
    void render(int16_t* out, size_t count);

    // No tone or bell sounds or waits (a signal may).
    bool idle() const { return !current_.active && queue_.empty() && fading_left_ == 0; }
    bool silent() const { return idle() && signal_.idle(); }

private:
    struct Voice {
        int frequency = 0;
        int64_t length = 0;  // samples
        int64_t position = 0;
        double phase = 0;  // 0 to 1 within a period
        bool active = false;
        bool bell = false;  // a bell or the gap before one
    };
    struct Queued {
        int frequency;
        int64_t length;
        bool bell;
    };

    Voice voice_of(int frequency, double seconds, bool bell) const;
    double envelope(const Voice& voice) const;
    // The next sample of a voice, before its gain, and its advance.
    double step(Voice& voice) const;
    // The next sample of the tones and bells, before their gain: the voice that sounds and
    // the one fading out under it.
    double tone_sample();
    void cut_current();
    void start_next();

    int rate_;
    int64_t ramp_;
    Voice current_;
    Voice fading_;  // the voice that was cut, fading out
    int64_t fading_left_ = 0;
    std::deque<Queued> queue_;
    SignalGenerator signal_;
};

}  // namespace screen
