// The speaker on SDL's audio: the tone generator behind an audio device. Without an audio
// device it stays silent and every call still returns at once.
#pragma once

#include <SDL.h>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "screen/tone_generator.h"

namespace screen::sdl {

class Speaker {
public:
    Speaker() = default;
    Speaker(const Speaker&) = delete;
    Speaker& operator=(const Speaker&) = delete;
    ~Speaker() { background_close_done(true); }

    // Starts SDL's audio and opens the device if there is one.
    void open();
    void close();

    void start_tone(int frequency, double seconds);
    void stop();
    void bell();
    void play_signal(std::span<const SignalStep> steps);
    void stop_signal();

    // Called while the program waits for a key. An open device costs SDL's audio thread a
    // wakeup every buffer even in silence (a sound server asks for samples several times a
    // buffer), so the audio thread is held at its next buffer from the device's opening until
    // a sound comes, and again once the last sound has been handed to the device, which then
    // runs dry; the next sound lets it go. Once nothing has sounded for a moment the device is
    // closed. With no device open, SDL's audio only keeps watching for devices (ALSA's
    // watcher, a sound server's connection), many wakeups a second for nothing: it is stopped
    // too, once the device has closed, where the wait for that watcher (up to 0.1 s) goes
    // unseen. The next tone or bell starts both again. Returns the milliseconds after which it
    // wants to be called again, so that the key wait ends when the rest is due.
    int rest_if_silent();

private:
    // The device open, opened now if it rests; false if there is none.
    bool ready();
    template <typename Start>
    void sound(Start start);
    bool open_device();
    // Closing a device can take SDL up to two seconds (with a sound server it waits for the
    // server to ask for more samples), so a resting device is closed on a thread of its own.
    void close_in_background(SDL_AudioDeviceID device);
    // Waits for a background close still running; false if one is still running and
    // `wait` is false.
    bool background_close_done(bool wait);

    static void fill(void* self, Uint8* stream, int length);
    // Holds the audio thread by keeping the device's lock on this thread, or lets it go.
    void hold();
    void release();

    static constexpr int sample_rate = 48000;

    SDL_AudioDeviceID device_ = 0;
    ToneGenerator generator_{sample_rate};
    bool audio_started_ = false;
    // A device was found once and may be opened again.
    bool has_device_ = false;
    // Monotonic seconds at which the audio thread rendered the last sample of the last sound,
    // kept under the device's lock. While the device runs it wakes a few hundred times a
    // second with a sound server, so it rests as soon as it is due, not at the next check.
    std::optional<double> silent_since_;
    // Whole buffers rendered in silence since the last sound (up to the number that allows the
    // hold), under the device's lock.
    int silent_buffers_ = 0;
    // The device's next buffer is silence: a sound server that starts a stream, or takes up
    // one that ran dry, drops the first few milliseconds it is given, so they are silence and
    // every sound is heard from its first sample. Under the device's lock.
    bool lead_in_ = false;
    // This thread keeps the device's lock, so the audio thread waits at its next buffer.
    bool held_ = false;
    std::thread closing_;
    std::atomic<bool> closed_{true};
};

}  // namespace screen::sdl
