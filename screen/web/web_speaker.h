// The speaker on WebAudio: every tone is rendered by the shared tone generator into a buffer
// of its own and scheduled on the audio clock, so a busy page never breaks a tone up; the bell,
// always the same, is rendered once per audio context and its buffer played again.
// A signal is rendered by one generator in pieces, each scheduled on the audio clock right
// after the one before, a little ahead of the clock while the program waits.
// Browsers start audio only after a user gesture; until then, and without WebAudio, every
// sound is skipped and the program keeps its timing (that lives above the device).
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "screen/screen.h"
#include "screen/sound_schedule.h"
#include "screen/tone_generator.h"

namespace screen::web {

class WebSpeaker {
public:
    // Makes the audio context (suspended until the page resumes it at a key or tap).
    void open();
    void close();

    void start_tone(int frequency, double seconds);
    void stop();
    void bell();
    void play_signal(std::span<const SignalStep> steps);
    void stop_signal();
    // Called while the program waits or pauses: renders the next pieces of a signal.
    void keep_signal_ahead();
    // Called while the program waits or pauses: after half a second of silence the audio
    // context is suspended, as the desktop closes its sound device; the next sound resumes it.
    void rest_if_silent();

private:
    static constexpr double rest_after_seconds = 0.5;

    struct SignalPieces {
        ToneGenerator generator;
        int rate;
        int64_t done;   // samples rendered
        int64_t count;  // of the whole signal
        double start;   // audio-clock second of its first sample
    };

    SoundSchedule schedule_;  // on the audio clock
    std::optional<SignalPieces> signal_;
};

}  // namespace screen::web
