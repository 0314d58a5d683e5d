#include "trainer/state.h"

namespace trainer {

TrainerState state;

}  // namespace trainer
