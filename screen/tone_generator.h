// The samples of the speaker: square-wave tones of exact length and the console bell, with
// short ramps so that no start, end or cut clicks. Runs on the audio thread; the owner locks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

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

    // Fills `out` with the next samples.
    void render(int16_t* out, size_t count);

    bool idle() const { return !current_.active && queue_.empty() && fading_left_ == 0; }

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

    int rate_;
    int64_t ramp_;
    Voice current_;
    Voice fading_;  // the voice that was cut, fading out
    int64_t fading_left_ = 0;
    std::deque<Queued> queue_;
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

private:
    double tone_end_ = 0;
    double sound_end_ = 0;
    std::deque<double> bell_starts_;  // of the bells still to start
};

}  // namespace screen
