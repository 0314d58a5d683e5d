// When sounds start on a speaker that schedules each one on its own clock (seconds), by the
// tone generator's rules: a tone follows a tone whose time is over but which may still sound,
// a bell comes at once or after the gap behind whatever sounds, and the bells beyond those
// that may wait are dropped.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "screen/tone_generator.h"

namespace screen {

class SoundSchedule {
public:
    // The start of a tone asked for at `now`; it cuts the bells, so none waits any more.
    double tone(double now, double seconds);
    // The start of a bell asked for at `now`, or nothing when it is dropped.
    std::optional<double> bell(double now);
    // Everything stops at `now`.
    void stop(double now);
    // Whether everything scheduled has ended by `now`.
    bool silent(double now) const { return now >= sound_end_; }
    // When all that is scheduled has ended, or `now` if it has.
    double end(double now) const { return std::max(now, sound_end_); }

private:
    double tone_end_ = 0;
    double sound_end_ = 0;
    // The starts of the bells still to start, the first `bells_waiting_` of them.
    std::array<double, bells_waiting_at_most> bell_starts_{};
    size_t bells_waiting_ = 0;
};

}  // namespace screen
