// What each key wait tells the device it takes: the keys, their meanings from the texts the
// screen shows, the question in a few words and how the answer before it was judged.
#pragma once

#include <string_view>

#include "trainer/questions.h"

namespace trainer {

enum class Prompt { continue_bar, next_vessel, quit, silhouette };

void offer_prompt_choices(Prompt prompt);
// From the question's row: its keys in order, what each answers, a and Escape where taken.
void offer_question_choices(Question question);

// The answer just marked; the next offer says how it was judged, once.
void note_judged(AnswerItem item, bool right);
// The right answer that practice mode shows after the judgement, in the screen's words.
void note_shown_answer(std::string_view text);
// What a taken key did when it judged nothing (another picture, an answer already given).
void note_result(std::string_view text);
// Something more the next offer tells after the judgement.
void note_more(std::string_view text);
// The line around the questions (practice mode's progress, then its rule), told at every offer
// until it changes; empty for none.
void note_line(std::string_view text);

}  // namespace trainer
