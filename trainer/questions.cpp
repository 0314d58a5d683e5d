// The four questions: still to come.
#include "trainer/trainer.h"

namespace trainer {

VesselResult ask_vessel_question() { return VesselResult::answered; }
void ask_state_question() {}
void ask_day_signal_question() {}
void draw_day_signal_panel() {}
void ask_fog_signal_question() {}

}  // namespace trainer
