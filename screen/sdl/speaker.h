// The speaker on SDL's audio: the tone generator behind an audio device. Without an audio
// device it stays silent and every call still returns at once.
#pragma once

#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "screen/sdl/audio_pacing.h"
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
    // buffer), so the audio thread is held before its next buffer from the device's opening until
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

    // The audio thread's part. It never waits with SDL's device lock wanted by this thread:
    // everything the two share is under mutex_, and SDL's lock is taken here (by pausing or
    // closing) only once `stopping_` has ended its waits.
    static void fill(void* self, Uint8* stream, int length);
    // Ends the audio thread's waits for good, before SDL pauses or closes the device.
    void stop_waiting();

    static constexpr int sample_rate = 48000;
    // About 10 ms: a tone starts and stops close to the moment the program asks for it.
    static constexpr Uint16 buffer_samples = 512;

    SDL_AudioDeviceID device_ = 0;
    std::mutex mutex_;
    // Wakes the audio thread from a hold, or from its pacing for the device to close.
    std::condition_variable wake_;
    // The generator, and every field below said to be under the lock, are under mutex_.
    ToneGenerator generator_{sample_rate};
    bool audio_started_ = false;
    // A device was found once and may be opened again.
    bool has_device_ = false;
    // Monotonic seconds at which the audio thread rendered the last sample of the last sound,
    // under the lock. While the device runs it wakes a few hundred times a
    // second with a sound server, so it rests as soon as it is due, not at the next check.
    std::optional<double> silent_since_;
    // Whole buffers rendered in silence since the last sound (up to the number that allows the
    // hold), under the lock.
    int silent_buffers_ = 0;
    // The device's next buffer is silence: a sound server that starts a stream, or takes up
    // one that ran dry, drops the first few milliseconds it is given, so they are silence and
    // every sound is heard from its first sample. Under the lock.
    bool lead_in_ = false;
    // The audio thread waits before its next buffer until a sound comes. Under the lock.
    bool held_ = false;
    // The device is about to be paused or closed: the audio thread waits no more. Under the
    // lock.
    bool stopping_ = false;
    // The audio thread's own, set afresh at each opening while the device is paused.
    AudioPacing pacing_{sample_rate};
    std::thread closing_;
    std::atomic<bool> closed_{true};
};

}  // namespace screen::sdl
