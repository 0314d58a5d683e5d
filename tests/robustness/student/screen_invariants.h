// What must hold on the turn screen at every key wait, whatever keys came before.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/screen_waits.h"

namespace robustness {

using testing_support::Wait;
using testing_support::wait_on_screen;

class ScreenInvariants {
public:
    // Whatever is drawn from here on counts, up to the first key wait too.
    ScreenInvariants();
    // Called at every key wait; appends what it finds wrong to `faults`.
    void check(Wait wait, bool turn_screen_drawn, std::vector<std::string>& faults);

private:
    std::vector<uint8_t> banner_;  // taken at the title screen's continue bar
    int64_t off_screen_seen_;      // the count of clipped pixels at the last check
};

// Green answer texts that the answer key does not make right, red ones outside the moment of
// marking, and right answers of questions already passed that are not green.
void check_answer_marks(Wait wait, std::vector<std::string>& faults);

}  // namespace robustness
