// The fog signals of the answer list as they sound: one cycle of each, on the whistle, the
// bell and the gong.
#pragma once

#include <span>

#include "screen/screen.h"

namespace trainer {

// The steps of the signal that the list's digit 1 to 4 names; none for any other number.
std::span<const screen::SignalStep> fog_signal_steps(int signal_number);

// Sounds that signal while the program goes on; the next key, tone or bell ends it.
void sound_fog_signal(int signal_number);

}  // namespace trainer
