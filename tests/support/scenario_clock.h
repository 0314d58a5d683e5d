// Choosing the time of day at which the program starts, so that its first turn shows a given
// scenario: the draw is seeded from the clock, and the scripted clock is deterministic.
#pragma once

#include <cstdint>
#include <string_view>

namespace testing_support {

// A start_hundredths for a ScriptedDevice (all other options at their defaults) at which the
// whole program shows `scenario` (1 to 18) in its first turn, when `keys_before` are typed at
// virtual time 0, before any other key: the keys the program takes up to the first picture,
// normally " o" or " m" (the title's space bar, then the silhouette answer). Keys added after
// them do not change the draw. Returns -1 if no start in the four hours from noon on gives it.
int32_t clock_start_for_scenario(int scenario, std::string_view keys_before = " o");

}  // namespace testing_support
