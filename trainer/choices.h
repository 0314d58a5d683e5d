// What each key wait tells the device it takes: the keys, their meanings from the texts the
// screen shows, the question in a few words and how the answer before it was judged.
#pragma once

#include <string_view>

#include "trainer/answers.h"

namespace trainer {

enum class Prompt { continue_bar, next_vessel, quit, silhouette };

void offer_prompt_choices(Prompt prompt);
void offer_question_choices(Question question);

// The answer just marked; the next offer says how it was judged.
void note_judged(AnswerItem item, bool right);
// What a taken key did when it judged nothing (another picture, an answer already given).
void note_result(std::string_view text);

}  // namespace trainer
