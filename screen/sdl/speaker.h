// The speaker on SDL's audio: the tone generator behind an audio device. Without an audio
// device it stays silent and every call still returns at once.
#pragma once

#include <SDL.h>

#include <memory>

#include "screen/tone_generator.h"

namespace screen::sdl {

class Speaker {
public:
    // Opens the audio device if there is one.
    void open();
    void close();

    void start_tone(int frequency, double seconds);
    void stop();
    void bell();
    // Pauses the device once nothing sounds or waits, so silence costs nothing; the next
    // tone or bell resumes it.
    void pause_if_silent();
    // Without a device, SDL's audio only keeps watching for new ones, waking the process ten
    // times a second for nothing. Stopping it waits for that watcher (up to 0.1 s), which
    // start-up must not spend: it is done at a key wait, where the program waits anyway.
    void release_unused_audio();

private:
    void resume();

    static void fill(void* self, Uint8* stream, int length);

    SDL_AudioDeviceID device_ = 0;
    std::unique_ptr<ToneGenerator> generator_;
    bool paused_ = true;
    bool audio_started_ = false;
};

}  // namespace screen::sdl
