#include "screen/sdl/speaker.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "screen/device.h"

namespace screen::sdl {

namespace {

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

std::chrono::steady_clock::time_point time_point_of(double seconds) {
    using clock = std::chrono::steady_clock;
    return clock::time_point(
        std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(seconds)));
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
    {
        const std::lock_guard lock(mutex_);
        lead_in_ = true;
        silent_buffers_ = 0;
        silent_since_ = now_seconds();
        held_ = true;
        stopping_ = false;
        pacing_ = AudioPacing(sample_rate);
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void Speaker::close() {
    background_close_done(true);
    if (device_ == 0) return;
    bool sounding = false;
    {
        const std::lock_guard lock(mutex_);
        sounding = !generator_.silent();
        generator_.stop();
        held_ = false;
    }
    wake_.notify_all();
    // Let the fade out reach the speaker rather than cutting it off with a click.
    if (sounding) SDL_Delay(20);
    stop_waiting();
    SDL_CloseAudioDevice(device_);
    device_ = 0;
}

void Speaker::fill(void* self, Uint8* stream, int length) {
    auto* speaker = static_cast<Speaker*>(self);
    const int samples = length / static_cast<int>(sizeof(int16_t));
    std::unique_lock lock(speaker->mutex_);
    const auto waits_end = [speaker] { return speaker->stopping_; };
    speaker->wake_.wait(lock, [speaker] { return !speaker->held_ || speaker->stopping_; });
    if (const std::optional<double> at = speaker->pacing_.render_at(now_seconds())) {
        speaker->wake_.wait_until(lock, time_point_of(*at), waits_end);
    }
    if (speaker->lead_in_) {
        speaker->lead_in_ = false;
        std::fill_n(stream, length, Uint8{0});
    } else {
        const bool was_silent = speaker->generator_.silent();
        speaker->generator_.render(reinterpret_cast<int16_t*>(stream),
                                   static_cast<size_t>(samples));
        if (!speaker->silent_since_ && speaker->generator_.silent()) {
            speaker->silent_since_ = now_seconds();
        }
        if (was_silent && speaker->silent_buffers_ < silent_buffers_before_hold) {
            ++speaker->silent_buffers_;
        }
    }
    speaker->pacing_.rendered(samples);
}

void Speaker::stop_waiting() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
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
    {
        const std::lock_guard lock(mutex_);
        start(generator_);
        silent_since_.reset();
        silent_buffers_ = 0;
        if (held_) lead_in_ = true;
        held_ = false;
    }
    wake_.notify_all();
}

void Speaker::start_tone(int frequency, double seconds) {
    sound([&](ToneGenerator& generator) { generator.start_tone(frequency, seconds); });
}

void Speaker::stop() {
    if (device_ == 0) return;
    const std::lock_guard lock(mutex_);
    generator_.stop();
}

void Speaker::bell() {
    sound([&](ToneGenerator& generator) { generator.bell(); });
}

void Speaker::play_signal(std::span<const SignalStep> steps) {
    sound([&](ToneGenerator& generator) { generator.play_signal(steps); });
}

void Speaker::stop_signal() {
    if (device_ == 0) return;
    const std::lock_guard lock(mutex_);
    generator_.stop_signal();
}

void Speaker::close_in_background(SDL_AudioDeviceID device) {
    // Paused first, here: its callback has then returned and is never called again, so only
    // the new device's thread renders from the generator. Pausing takes SDL's lock, which the
    // audio thread keeps through its waits, so those end first.
    stop_waiting();
    SDL_PauseAudioDevice(device, 1);
    {
        const std::lock_guard lock(mutex_);
        held_ = false;
        silent_since_.reset();
    }
    closed_ = false;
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
    std::optional<double> silent_since;
    bool held = false;
    {
        const std::lock_guard lock(mutex_);
        silent_since = silent_since_;
        if (silent_since && silent_buffers_ >= silent_buffers_before_hold) held_ = true;
        held = held_;
    }
    if (!silent_since) return key_wait_ms;
    const double due_in = *silent_since + rest_after_seconds - now_seconds();
    // By now the last samples have long been played; closing drops only silence. The device
    // rested before must be closed first, so that at most two are ever open.
    if (due_in > 0) {
        // Unless held, the hold is due in a buffer or two.
        const int wait_ms =
            held ? key_wait_ms : (buffer_samples * 1000 + sample_rate - 1) / sample_rate;
        return std::clamp(static_cast<int>(std::ceil(due_in * 1000)), 1, wait_ms);
    }
    if (!background_close_done(false)) return key_wait_ms;
    close_in_background(device_);
    device_ = 0;
    return key_wait_ms;
}

}  // namespace screen::sdl
