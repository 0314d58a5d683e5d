#include "screen/sdl/speaker.h"

namespace screen::sdl {

namespace {

constexpr int sample_rate = 48000;
// About 10 ms: a tone starts and stops close to the moment the program asks for it.
constexpr Uint16 buffer_samples = 512;

}  // namespace

void Speaker::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    audio_started_ = true;
    SDL_AudioSpec wanted{};
    wanted.freq = sample_rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 1;
    wanted.samples = buffer_samples;
    wanted.callback = &Speaker::fill;
    wanted.userdata = this;
    generator_ = std::make_unique<ToneGenerator>(sample_rate);
    // No changes allowed: SDL converts to what the hardware wants, and the samples stay
    // exactly as counted here.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) generator_.reset();
    // Paused until the first sound.
    paused_ = true;
}

void Speaker::close() {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    const bool sounding = !generator_->idle();
    generator_->stop();
    SDL_UnlockAudioDevice(device_);
    // Let the fade out reach the speaker rather than cutting it off with a click.
    if (sounding) SDL_Delay(20);
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    generator_.reset();
}

void Speaker::fill(void* self, Uint8* stream, int length) {
    auto* speaker = static_cast<Speaker*>(self);
    speaker->generator_->render(reinterpret_cast<int16_t*>(stream),
                                static_cast<size_t>(length) / sizeof(int16_t));
}

void Speaker::start_tone(int frequency, double seconds) {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    generator_->start_tone(frequency, seconds);
    SDL_UnlockAudioDevice(device_);
    resume();
}

void Speaker::stop() {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    generator_->stop();
    SDL_UnlockAudioDevice(device_);
}

void Speaker::bell() {
    if (device_ == 0) return;
    SDL_LockAudioDevice(device_);
    generator_->bell();
    SDL_UnlockAudioDevice(device_);
    resume();
}

void Speaker::resume() {
    if (!paused_) return;
    SDL_PauseAudioDevice(device_, 0);
    paused_ = false;
}

void Speaker::release_unused_audio() {
    if (device_ != 0 || !audio_started_) return;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audio_started_ = false;
}

void Speaker::pause_if_silent() {
    if (device_ == 0 || paused_) return;
    SDL_LockAudioDevice(device_);
    const bool silent = generator_->idle();
    SDL_UnlockAudioDevice(device_);
    // The last samples are in SDL's buffer already; pausing only stops asking for more.
    if (silent) {
        SDL_PauseAudioDevice(device_, 1);
        paused_ = true;
    }
}

}  // namespace screen::sdl
