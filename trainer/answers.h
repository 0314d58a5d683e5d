// The one key wait and the one right/wrong marking that all four questions share, with each
// question's parameters kept as data.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <variant>

#include "trainer/text_lines.h"

namespace trainer {

// The key waits of the questions; each has its own keys, marking and retry text.
enum class Question {
    vessel,
    state,
    further_possibility,
    day_signal,
    second_day_signal,
    fog_signal
};

struct KeyAnswer {
    bool new_picture = false;  // the key a, where the question takes it
    float digit = 0;
};

// Waits for a digit in the question's range (other keys beep); Escape ends the program where
// the question allows it.
KeyAnswer read_answer_key(Question question);

// An answer as shown on screen: a text, or a number printed as blank, digit, blank.
using AnswerItem = std::variant<std::string_view, float>;

// Every answer's judgement: the device learns it, and a wrong one marks the turn as missed.
void judge_answer(AnswerItem item, bool right);

// Shows the item at (row, column) green with the high tone when right; when wrong red with
// the low tone for a moment, then in the question's rest colour followed by its retry text.
void mark_answer(Question question, int16_t row, int16_t column, AnswerItem item, bool right);

}  // namespace trainer
