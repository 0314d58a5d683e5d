// The questions of a turn as one table. A row says which keys a question takes, whether Escape
// ends the program there and whether the key a asks for another picture; which answers are
// right; where answer k stands and what stands there; what the question offers as choices; how
// it asks for another try; and whether and how the turn asks it. The key wait, the marking and
// the choices all read the row, so a new question is one row here plus its texts.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "trainer/state.h"
#include "trainer/text_lines.h"
#include "trainer/texts.h"
#include "trainer/trainer.h"

namespace trainer {

// In the order of the table's rows, which is the order a turn asks them in.
enum class Question {
    side,
    vessel,
    state,
    further_possibility,
    day_signal,
    second_day_signal,
    fog_signal
};

// An answer as shown on screen: a text, or a number printed as blank, digit, blank.
using AnswerItem = std::variant<std::string_view, float>;

struct Cell {
    int16_t row;
    int16_t column;
};

// What a wrong answer prints where the question asks for another try.
struct RetryStep {
    Cell at;
    Pieces Texts::Retries::*pieces;
    LineClose close = LineClose::line_end;
    bool beep = true;
};

// A question that lists its answers by name, numbered at column 40, each name where the row's
// place_of puts it, with its "choose" prompt below, blanked once a key is taken.
struct AnswerList {
    Pieces Texts::Prompts::*prompt = nullptr;  // nullptr: the question draws its answers itself
    Cell prompt_at{};
    int16_t prompt_width = 0;
};

// A row names what each question has of its own; the rest is as most questions have it.
struct QuestionRow {
    Question question;
    std::string_view Texts::Choices::*asked;  // the question in a few words, for the choices
    char lowest;                              // the keys taken, as digit characters
    char highest;
    bool escape_ends = true;
    bool takes_a = false;
    bool none_offered_last = false;  // the 0 (no day signal) follows the shapes among the choices
    // An answer given before that this one may not repeat.
    float TrainerState::*not_again = nullptr;
    bool (*is_right)(float k);
    Cell (*place_of)(float k);
    AnswerItem (*item_of)(float k);
    int rest_colour = 15;  // of a wrong answer once its moment in red is over
    RetryStep retry;
    // The question as a step of the turn; nullptr for a question that the one before asks.
    VesselResult (*ask)() = nullptr;
    // Whether the turn asks it in the mode the program runs in; nullptr: in every mode.
    bool (*in_mode)() = nullptr;
    AnswerList list{};
    float TrainerState::*answer;  // where the last key taken is kept
};

std::span<const QuestionRow> question_rows();
const QuestionRow& question_row(Question question);

// The answers a question takes that are right now, in the order of its keys; at most two.
struct RightAnswers {
    float answers[2];
    int count;
};
RightAnswers right_answers(Question question);

// The scenario whose vessel carries two day signals, asked one after the other.
bool two_day_signals();

}  // namespace trainer
