#include "screen/sdl/audio_pacing.h"

namespace screen::sdl {

AudioPacing::AudioPacing(int sample_rate, int buffer_samples)
    : rate_(sample_rate), device_wait_(buffer_samples / rate_ / 4) {}

std::optional<double> AudioPacing::render_at(double now) {
    const double lead = static_cast<double>(samples_) / rate_ - (now - since_);
    // Behind the clock, as after a hold, or made to wait: the device sets the pace.
    if (!counting_ || now - last_end_ > device_wait_ || lead < 0) {
        counting_ = true;
        since_ = now;
        samples_ = 0;
        return std::nullopt;
    }
    if (lead <= most_lead_seconds) return std::nullopt;
    return since_ + static_cast<double>(samples_) / rate_ - wait_to_lead_seconds;
}

void AudioPacing::rendered(double now, int samples) {
    samples_ += samples;
    last_end_ = now;
}

}  // namespace screen::sdl
