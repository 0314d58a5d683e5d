#include "screen/sdl/audio_pacing.h"

namespace screen::sdl {

AudioPacing::AudioPacing(int sample_rate) : rate_(sample_rate) {}

std::optional<double> AudioPacing::render_at(double now) {
    const double lead = static_cast<double>(samples_) / rate_ - (now - since_);
    // Behind the clock, as after a hold: the count starts from now.
    if (!counting_ || lead < 0) {
        counting_ = true;
        since_ = now;
        samples_ = 0;
        return std::nullopt;
    }
    if (lead <= most_lead_seconds) return std::nullopt;
    return since_ + static_cast<double>(samples_) / rate_ - wait_to_lead_seconds;
}

void AudioPacing::rendered(int samples) { samples_ += samples; }

}  // namespace screen::sdl
