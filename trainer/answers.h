// The one key wait and the one right/wrong marking that all questions share, both driven by
// the question's row of the table.
#pragma once

#include "trainer/questions.h"

namespace trainer {

struct KeyAnswer {
    bool new_picture = false;  // the key a, where the question takes it
    float digit = 0;
};

// Offers the question's choices and waits for a digit in its range (other keys beep); Escape
// ends the program where the question allows it.
KeyAnswer read_answer_key(Question question);

// Every answer's judgement: the next key wait tells it, and a wrong one marks the turn as
// missed.
void judge_answer(AnswerItem item, bool right);

// Shows answer k where the question puts it: green with the high tone when right; when wrong
// red with the low tone for a moment, then in the question's rest colour followed by its retry
// text (see count_wrong_answer). Right is as the question's row judges it; returns that.
bool mark_answer(Question question, float k);

// Counts a wrong answer at the question. From the second on, practice mode shows the right
// answer: its entry marked in a colour of its own, and the retry text saying it, until the
// right key comes. Returns whether it is shown.
bool count_wrong_answer(Question question);

// The question's retry text where it stands, or the right answer once it is shown.
void print_retry_text(Question question);
// After a key that erased the retry text and judged nothing: the right answer again, where
// it is shown.
void reprint_right_answer(Question question);

}  // namespace trainer
