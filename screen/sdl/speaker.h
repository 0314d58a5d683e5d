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

private:
    void resume();

    static void fill(void* self, Uint8* stream, int length);

    SDL_AudioDeviceID device_ = 0;
    std::unique_ptr<ToneGenerator> generator_;
    bool paused_ = true;
};

}  // namespace screen::sdl
