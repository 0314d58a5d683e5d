// The keys that answer a scenario's questions right, taken from the program's own catalogue,
// with the special cases of the questions: the further possibility of the fishing vessels
// that are not making way, and the two shapes of the vessel with two day signals.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "trainer/state.h"

namespace testing_support {

// The key of an answer 0 to 9.
char digit_key(float value);

// Both fishing vessels not making way are asked for a further possibility (4, at anchor).
bool asks_further_possibility(const trainer::AnswerKey& key);

struct RightAnswers {
    char vessel;
    char state;
    std::optional<char> further;
    // One key, or two for the vessel with two day signals (her catalogue shape first, then the
    // single ball; either order is right).
    std::string day_signal;
    char fog_signal;
    // Every key of the turn, question by question.
    std::string all() const;
};

RightAnswers right_answers(int scenario);
// The answers of the scenario the program has drawn.
RightAnswers right_answers_now();

// Seen from every side: the keys of the sides a learner cannot tell from the side shown, that
// side first. Where the lights look the same from two sides, either is right.
std::string right_side_keys_now();
// Seen from every side, the answer keys of the other scenarios that show the same lights from
// the side shown, whose answers are right too; empty in the other ways of working.
std::vector<trainer::AnswerKey> look_alike_keys_now();
// Whether one of them answers the question with `k`.
bool right_for_a_look_alike(const std::vector<trainer::AnswerKey>& alike,
                            float trainer::AnswerKey::*answer, float k);

}  // namespace testing_support
