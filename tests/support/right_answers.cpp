#include "tests/support/right_answers.h"

#include "trainer/catalogue.h"

namespace testing_support {
namespace {

// The one scenario whose vessel carries two day signals: her own shape and a ball.
constexpr int two_day_signals = 17;
constexpr char ball = '1';

}  // namespace

char digit_key(float value) { return static_cast<char>('0' + static_cast<int>(value)); }

bool asks_further_possibility(const trainer::AnswerKey& key) {
    return (key.vessel == 5 || key.vessel == 6) && key.state == 3;
}

std::string RightAnswers::all() const {
    std::string keys{vessel, state};
    if (further) keys += *further;
    return keys + day_signal + fog_signal;
}

RightAnswers right_answers(int scenario) {
    const trainer::AnswerKey& key = trainer::scenario_row(static_cast<float>(scenario)).answers;
    RightAnswers answers{digit_key(key.vessel), digit_key(key.state), std::nullopt,
                         std::string(1, digit_key(key.day_signal)), digit_key(key.fog_signal)};
    if (asks_further_possibility(key)) answers.further = '4';
    if (scenario == two_day_signals) answers.day_signal += ball;
    return answers;
}

RightAnswers right_answers_now() {
    return right_answers(static_cast<int>(trainer::program.current_scenario));
}

}  // namespace testing_support
