// The speaker on WebAudio: every tone and bell is rendered by the shared tone generator into a
// buffer of its own and scheduled on the audio clock, so a busy page never breaks a tone up.
// A signal's steps are scheduled at once, each as a sound of its own.
// Browsers start audio only after a user gesture; until then, and without WebAudio, every
// sound is skipped and the program keeps its timing (that lives above the device).
#pragma once

#include <span>

#include "screen/screen.h"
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

private:
    SoundSchedule schedule_;  // on the audio clock
};

}  // namespace screen::web
