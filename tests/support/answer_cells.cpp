/*
 * Works out by arithmetic on k where each question prints answer k, and takes the words from a
 * trainer state or from the texts of the edition read.
 */
#include "tests/support/answer_cells.h"

#include "screen/scripted/scripted_device.h"
#include "tests/support/run.h"
#include "tests/support/screen_waits.h"
#include "trainer/texts.h"
#include "trainer/trainer.h"

namespace testing_support {

const trainer::TrainerState& start_up_texts() {
    const auto start_up_in = [](screen::Edition edition) {
        screen::ScriptedDevice::Options options;
        options.start.edition = edition;
        screen::ScriptedDevice device(options);
        run_on(device, trainer::start_up);
        return trainer::program;
    };
    // Each edition is started up once, at the first call, and kept as a copy, so the reference
    // returned stays good for the rest of the process.
    static const trainer::TrainerState german = start_up_in(screen::Edition::german);
    static const trainer::TrainerState english = start_up_in(screen::Edition::english);
    return reading_edition() == screen::Edition::english ? english : german;
}

AnswerCell vessel_cell(int k, const trainer::TrainerState& texts) {
    return {4 + k, 44, texts.vessel_names.at(k)};
}

AnswerCell state_cell(int k, const trainer::TrainerState& texts) {
    return {14 + k, 44, texts.state_names.at(k)};
}

AnswerCell day_signal_cell(int k) {
    // Shape 3 gives column 13 and the text " 3 ". Only one digit is made, so k must lie between 0
    // and 9.
    return {18, 4 * k + 1, " " + std::string(1, static_cast<char>('0' + k)) + " "};
}

// Two rows of two: 1 and 2 on row 21, 3 and 4 on row 22.
AnswerCell fog_signal_cell(int k, const trainer::TrainerState& texts) {
    // So 2 stands at row 21, column 50, and 3 at row 22, column 21.
    return {k <= 2 ? 21 : 22, k % 2 == 1 ? 21 : 50, texts.fog_signal_names.at(k)};
}

AnswerCell side_cell(int k) {
    return {14 + k, 8, std::string(trainer::texts_of(reading_edition()).sides.names.at(k))};
}

}  // namespace testing_support
