// The samples of the speaker: square-wave tones of exact length and the console bell, with
// short ramps so that no start, end or cut clicks, and signals of whistle blasts and bell and
// gong strokes. Runs on the audio thread; the owner locks.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <vector>

#include "screen/screen.h"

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

    // Signals. A whistle blast is a steady tone of its pitch with a soft overtone an octave
    // up, so that a low pitch still carries on small speakers; its edges fade in and out
    // like a blown note. Bell and gong strokes are struck: inharmonic partials at full
    // strength at once, each dying away by a factor e in its ring time, and ringing on
    // through later steps until the signal ends, as a struck bell does.
    static constexpr double whistle_fade_seconds = 0.02;
    static constexpr int16_t whistle_amplitude = 9000;  // peak
    static constexpr int16_t stroke_amplitude = 9000;   // peak of one instrument
    // A stopped signal fades out over this; so do a signal's last samples.
    static constexpr double signal_fade_seconds = 0.01;
    // What still rings at a signal's end dies away over this, as a hand damps a bell.
    static constexpr double ring_damp_seconds = 0.25;
    struct Partial {
        double ratio;  // to the stroke's pitch
        double weight;
        double ring_seconds;
    };
    static constexpr int partial_count = 5;
    // A small bronze bell: bright, its upper partials gone in a fraction of a second.
    static constexpr Partial bell_partials[partial_count] = {
        {1.0, 1.0, 0.7}, {2.0, 0.5, 0.4}, {2.76, 0.35, 0.25}, {5.4, 0.2, 0.1}, {8.93, 0.1, 0.05}};
    // A gong: low, its partials close together and slow to die, but for a clang at each stroke
    // that lets strokes in quick succession be told apart.
    static constexpr Partial gong_partials[partial_count] = {
        {1.0, 1.0, 1.2}, {1.52, 0.6, 0.8}, {2.16, 0.45, 0.5}, {2.87, 0.8, 0.08}, {4.1, 0.7, 0.03}};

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
    void play_signal(std::span<const SignalStep> steps);
    // Fades a sounding signal out and drops the rest of it; `stop` does so too.
    void stop_signal();
    // How many samples a signal of these steps lasts.
    static int64_t signal_samples(std::span<const SignalStep> steps, int rate);

    // Fills `out` with the next samples.
    void render(int16_t* out, size_t count);

    // No tone or bell sounds or waits (a signal may).
    bool idle() const { return !current_.active && queue_.empty() && fading_left_ == 0; }
    bool signal_idle() const { return waiting_signal_.empty() && signal_position_ >= signal_end_; }
    bool silent() const { return idle() && signal_idle(); }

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
    void cut_current();
    void start_next();

    struct SignalSpan {
        SignalStep::Kind kind;
        int frequency;
        int64_t begin, end;  // samples from the signal's start
    };
    // The partials of an instrument that was struck, ringing.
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
    struct Ring {
        const Partial* partials = nullptr;
        Oscillator partial[partial_count];
        double strength[partial_count] = {};
        double decay[partial_count] = {};  // per sample
        int64_t struck_at = -1;            // sample of the last stroke
    };
    // The next sample of the signal, before its amplitude, and its advance.
    double signal_sample();
    void start_signal();
    void strike(Ring& ring, const Partial* partials, int frequency);
    double ring_sample(Ring& ring);

    int rate_;
    int64_t ramp_;
    Voice current_;
    Voice fading_;  // the voice that was cut, fading out
    int64_t fading_left_ = 0;
    std::deque<Queued> queue_;

    std::vector<SignalSpan> signal_;          // sounding
    std::vector<SignalSpan> waiting_signal_;  // to start once the speaker is free
    size_t signal_step_ = 0;
    int64_t signal_position_ = 0;
    int64_t signal_end_ = 0;  // where the signal ends, or its fade out after a stop
    int64_t signal_natural_end_ = 0;
    int64_t signal_fade_;
    int64_t ring_damp_;
    int64_t whistle_fade_;
    Oscillator whistle_;
    Ring bell_ring_;
    Ring gong_ring_;
};

// When sounds start on a speaker that schedules each one on its own clock (seconds), by the
// generator's rules: a tone follows a tone whose time is over but which may still sound, a
// bell comes at once or after the gap behind whatever sounds, and the bells beyond those that
// may wait are dropped.
class SoundSchedule {
public:
    // The start of a tone asked for at `now`; it cuts the bells, so none waits any more.
    double tone(double now, double seconds);
    // The start of a bell asked for at `now`, or nothing when it is dropped.
    std::optional<double> bell(double now);
    // Everything stops at `now`.
    void stop(double now);
    // Whether everything scheduled has ended by `now`.
    bool silent(double now) const { return now >= sound_end_; }
    // When all that is scheduled has ended, or `now` if it has.
    double end(double now) const { return std::max(now, sound_end_); }

private:
    double tone_end_ = 0;
    double sound_end_ = 0;
    // The starts of the bells still to start, the first `bells_waiting_` of them.
    std::array<double, bells_waiting_at_most> bell_starts_{};
    size_t bells_waiting_ = 0;
};

}  // namespace screen
