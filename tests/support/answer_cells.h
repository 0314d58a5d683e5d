// Where the questions show answer k, and the text that stands there.
#pragma once

#include <string>

#include "trainer/state.h"

namespace testing_support {

struct AnswerCell {
    int row;
    int column;
    std::string text;
};

// The names as start-up sets them in the edition read, from a run of start-up alone on a device
// of its own. That run resets the screen services, so it is for tests that run no program in
// this process (the window tests); a test that does passes trainer::program instead.
const trainer::TrainerState& start_up_texts();

AnswerCell vessel_cell(int k, const trainer::TrainerState& texts = start_up_texts());
AnswerCell state_cell(int k, const trainer::TrainerState& texts = start_up_texts());
// The number under shape k: blank, digit, blank; the 0 stands left of the row.
AnswerCell day_signal_cell(int k);
AnswerCell fog_signal_cell(int k, const trainer::TrainerState& texts = start_up_texts());
// Seen from every side: side k (1 ahead, 2 starboard, 3 port, 4 astern) below the picture.
AnswerCell side_cell(int k);

}  // namespace testing_support
