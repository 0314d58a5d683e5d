// Scenario draw: still to come.
#include "trainer/trainer.h"

namespace trainer {

void next_scenario() {}
void restart_asked_list() {}

}  // namespace trainer
