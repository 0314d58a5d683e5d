/*
 * Keeps two end times, one for tones and one for all sound, so a bell queues behind everything
 * while a tone waits only for earlier tones.
 */
#include "screen/sound_schedule.h"

namespace screen {

double SoundSchedule::tone(double now, double seconds) {
    bells_waiting_ = 0;
    const double start = std::max(now, tone_end_);
    tone_end_ = start + seconds;
    // This can move the end back, dropping the time of the bells cut.
    sound_end_ = tone_end_;
    return start;
}

std::optional<double> SoundSchedule::bell(double now) {
    size_t still = 0;
    for (size_t i = 0; i < bells_waiting_; ++i) {
        // Bells still to start close up in place; still never passes i.
        if (bell_starts_[i] > now) bell_starts_[still++] = bell_starts_[i];
    }
    bells_waiting_ = still;
    if (sound_end_ <= now) {
        sound_end_ = now + ToneGenerator::bell_seconds;
        return now;
    }
    // A dropped bell leaves sound_end_ alone, so it delays nothing later.
    if (bells_waiting_ >= bells_waiting_at_most) return std::nullopt;
    const double start = sound_end_ + ToneGenerator::bell_gap_seconds;
    bell_starts_[bells_waiting_++] = start;
    sound_end_ = start + ToneGenerator::bell_seconds;
    return start;
}

void SoundSchedule::stop(double now) {
    bells_waiting_ = 0;
    tone_end_ = now;
    sound_end_ = now;
}

}  // namespace screen
