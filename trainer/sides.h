// The four sides a learner sees a vessel from.
#pragma once

#include <array>

namespace trainer {

enum class Side { ahead, starboard, astern, port };
constexpr std::array<Side, 4> all_sides{Side::ahead, Side::starboard, Side::astern, Side::port};

// The bearing of the observer in degrees, clockwise from right ahead.
constexpr double bearing_of(Side side) { return 90.0 * static_cast<int>(side); }

}  // namespace trainer
