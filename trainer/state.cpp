#include "trainer/state.h"

namespace trainer {

TrainerState program;

}  // namespace trainer
