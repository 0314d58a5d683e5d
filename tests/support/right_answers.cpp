/*
 * Turns rows of the scenario catalogue into the key characters that answer a turn. Where lights
 * look the same from several sides or in several scenarios, it also works out which other answers
 * count as right, and keeps that result for the life of the process. The functions ending in _now
 * read the program's current scenario and side, so they need a scenario to have been drawn.
 */
#include "tests/support/right_answers.h"

#include <array>

#include "trainer/all_sides.h"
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
    // Braces make a string of the two keys; parentheses would take the first as a repeat count.
    // Vessel 5, state 3 and further 4 begin the result with "534".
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

namespace {

// What looks alike depends on the scenario and the side alone: worked out once for each pair.
struct LookAlike {
    std::string side_keys;
    std::vector<trainer::AnswerKey> keys;
};

const LookAlike& look_alike_now() {
    using trainer::program;
    static std::array<std::optional<LookAlike>, trainer::scenario_count * 4> known;
    const int scenario = static_cast<int>(program.current_scenario);
    const trainer::Side shown = program.current_side;
    // Four slots for each scenario: scenario 3 with side value 2 is entry 10. Scenario 0, before a
    // draw, gives an index out of range, and at() throws.
    std::optional<LookAlike>& entry =
        known.at(static_cast<size_t>((scenario - 1) * 4 + static_cast<int>(shown)));
    if (entry) return *entry;
    LookAlike found;
    found.side_keys = std::string(1, static_cast<char>('0' + trainer::side_number(shown)));
    for (int k = 1; k <= 4; ++k) {
        const trainer::Side other = trainer::side_of_number(k);
        if (other != shown && trainer::looks_alike(scenario, shown, other)) {
            found.side_keys += static_cast<char>('0' + k);
        }
    }
    for (const int other : trainer::look_alike_scenarios(scenario, shown)) {
        found.keys.push_back(trainer::scenario_row(static_cast<float>(other)).answers);
    }
    entry = found;
    return *entry;
}

}  // namespace

std::string right_side_keys_now() { return look_alike_now().side_keys; }

std::vector<trainer::AnswerKey> look_alike_keys_now() {
    // With an empty list right_for_a_look_alike is false for every k, so no other scenario's
    // answer is let in.
    if (!trainer::seen_from_every_side()) return {};
    return look_alike_now().keys;
}

bool right_for_a_look_alike(const std::vector<trainer::AnswerKey>& alike,
                            float trainer::AnswerKey::*answer, float k) {
    // k is the number of the answer, not its key character: 3, not '3'.
    for (const trainer::AnswerKey& key : alike) {
        if (key.*answer == k) return true;
    }
    return false;
}

}  // namespace testing_support
