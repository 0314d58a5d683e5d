#include "screen/sdl/speaker.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "screen/device.h"

namespace screen::sdl {

namespace {

// About 10 ms: a tone starts and stops close to the moment the program asks for it.
constexpr Uint16 buffer_samples = 512;
// Silence this long at a key wait closes the device: a student answering one question after
// another keeps it, one who reads or thinks lets it rest.
constexpr double rest_after_seconds = 0.5;
// Whole buffers of silence rendered after the last sound before the audio thread is held: by
// then whatever SDL's conversion keeps back of a buffer is silence too, and nothing of the
// sound waits behind the hold.
constexpr int silent_buffers_before_hold = 2;

double now_seconds() {
    using clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

}  // namespace

void Speaker::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    audio_started_ = true;
    has_device_ = open_device();
}

bool Speaker::open_device() {
    SDL_AudioSpec wanted{};
    wanted.freq = sample_rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = buffer_samples;
    wanted.callback = &Speaker::fill;
    wanted.userdata = this;
    // No changes allowed: SDL converts to what the hardware wants, and the samples stay
    // exactly as counted here.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) return false;
    // The device is paused until here, so its thread does not render yet. It is held until a
    // sound comes, and rests in time if none does.
    lead_in_ = true;
    silent_buffers_ = 0;
    silent_since_ = now_seconds();
    hold();
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void Speaker::close() {
    background_close_done(true);
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    const bool sounding = !generator_.silent();
    generator_.stop();
    SDL_UnlockAudioDevice(device_);
    // SDL waits for the audio thread to end, which it cannot while held.
    release();
    // Let the fade out reach the speaker rather than cutting it off with a click.
    if (sounding) SDL_Delay(20);
    SDL_CloseAudioDevice(device_);
    device_ = 0;
}

void Speaker::fill(void* self, Uint8* stream, int length) {
    auto* speaker = static_cast<Speaker*>(self);
    if (speaker->lead_in_) {
        speaker->lead_in_ = false;
        std::fill_n(stream, length, Uint8{0});
        return;
    }
    const bool was_silent = speaker->generator_.silent();
    speaker->generator_.render(reinterpret_cast<int16_t*>(stream),
                               static_cast<size_t>(length) / sizeof(int16_t));
    if (!speaker->silent_since_ && speaker->generator_.silent()) {
        speaker->silent_since_ = now_seconds();
    }
    if (was_silent && speaker->silent_buffers_ < silent_buffers_before_hold) {
        ++speaker->silent_buffers_;
    }
}

bool Speaker::ready() {
    if (device_ != 0) return true;
    if (has_device_ && !audio_started_) audio_started_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // A device that went away since it was last open leaves the program silent.
    if (!has_device_ || !audio_started_ || !open_device()) {
        has_device_ = false;
        return false;
    }
    return true;
}

// A sound starts on the opened device, with the generator to itself; the rest is over.
template <typename Start>
void Speaker::sound(Start start) {
    if (!ready()) return;
    SDL_LockAudioDevice(device_);
    start(generator_);
    silent_since_.reset();
    silent_buffers_ = 0;
    if (held_) lead_in_ = true;
    SDL_UnlockAudioDevice(device_);
    release();
}

void Speaker::start_tone(int frequency, double seconds) {
    sound([&](ToneGenerator& generator) { generator.start_tone(frequency, seconds); });
}

void Speaker::stop() {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    generator_.stop();
    SDL_UnlockAudioDevice(device_);
}

void Speaker::bell() {
    sound([&](ToneGenerator& generator) { generator.bell(); });
}

void Speaker::play_signal(std::span<const SignalStep> steps) {
    sound([&](ToneGenerator& generator) { generator.play_signal(steps); });
}

void Speaker::stop_signal() {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    generator_.stop_signal();
    SDL_UnlockAudioDevice(device_);
}

void Speaker::hold() {
    if (held_) return;
    SDL_LockAudioDevice(device_);
    held_ = true;
}

void Speaker::release() {
    if (!held_) return;
    held_ = false;
    SDL_UnlockAudioDevice(device_);
}

void Speaker::close_in_background(SDL_AudioDeviceID device) {
    // Paused first, here: its callback has then returned and is never called again, so only
    // the new device's thread renders from the generator. Paused while still held, the thread
    // renders nothing more of the generator once it is let go.
    SDL_PauseAudioDevice(device, 1);
    release();
    closed_ = false;
    silent_since_.reset();
    closing_ = std::thread([this, device] {
        SDL_CloseAudioDevice(device);
        closed_ = true;
    });
}

bool Speaker::background_close_done(bool wait) {
    if (!closing_.joinable()) return true;
    if (!wait && !closed_) return false;
    closing_.join();
    return true;
}

int Speaker::rest_if_silent() {
    if (device_ == 0) {
        if (audio_started_ && background_close_done(false)) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            audio_started_ = false;
        }
        return key_wait_ms;
    }
    SDL_LockAudioDevice(device_);
    const std::optional<double> silent_since = silent_since_;
    const int silent_buffers = silent_buffers_;
    SDL_UnlockAudioDevice(device_);
    if (!silent_since) return key_wait_ms;
    if (silent_buffers >= silent_buffers_before_hold) hold();
    const double due_in = *silent_since + rest_after_seconds - now_seconds();
    // By now the last samples have long been played; closing drops only silence. The device
    // rested before must be closed first, so that at most two are ever open.
    if (due_in > 0) {
        // Unless held, the hold is due in a buffer or two.
        const int wait_ms =
            held_ ? key_wait_ms : (buffer_samples * 1000 + sample_rate - 1) / sample_rate;
        return std::clamp(static_cast<int>(std::ceil(due_in * 1000)), 1, wait_ms);
    }
    if (!background_close_done(false)) return key_wait_ms;
    close_in_background(device_);
    device_ = 0;
    return key_wait_ms;
}

}  // namespace screen::sdl
