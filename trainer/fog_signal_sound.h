// The fog signals of the answer list as they sound: one cycle of each, on the whistle, the
// bell and the gong.
#pragma once

#include <span>

#include "screen/screen.h"

namespace trainer {

// The gong follows the bell of a vessel at anchor or aground only when she is 100 m or more.
enum class VesselLength { under_100_m, of_100_m_or_more };

// The steps of the signal that the list's digit 1 to 4 names, as a vessel of that length gives
// it; none for any other number.
std::span<const screen::SignalStep> fog_signal_steps(
    int signal_number, VesselLength length = VesselLength::of_100_m_or_more);

// The signal the vessel of a scenario (1 to scenario_count) gives; none for any other number.
std::span<const screen::SignalStep> scenario_fog_signal_steps(int scenario);

// Sounds that scenario's signal while the program goes on; the next key, tone or bell ends it.
void sound_scenario_fog_signal(int scenario);

}  // namespace trainer
