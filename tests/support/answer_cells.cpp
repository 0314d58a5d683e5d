#include "tests/support/answer_cells.h"

#include "screen/scripted/scripted_device.h"
#include "tests/support/run.h"
#include "trainer/trainer.h"

namespace testing_support {

const trainer::TrainerState& start_up_texts() {
    static const trainer::TrainerState texts = [] {
        screen::ScriptedDevice device;
        run_on(device, trainer::start_up);
        return trainer::program;
    }();
    return texts;
}

AnswerCell vessel_cell(int k, const trainer::TrainerState& texts) {
    return {4 + k, 44, texts.vessel_names.at(k)};
}

AnswerCell state_cell(int k, const trainer::TrainerState& texts) {
    return {14 + k, 44, texts.state_names.at(k)};
}

AnswerCell day_signal_cell(int k) {
    return {18, 4 * k + 1, " " + std::string(1, static_cast<char>('0' + k)) + " "};
}

// Two rows of two: 1 and 2 on row 21, 3 and 4 on row 22.
AnswerCell fog_signal_cell(int k, const trainer::TrainerState& texts) {
    return {k <= 2 ? 21 : 22, k % 2 == 1 ? 21 : 50, texts.fog_signal_names.at(k)};
}

}  // namespace testing_support
