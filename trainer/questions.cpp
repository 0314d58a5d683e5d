// The table of the questions, one row each.
#include "trainer/questions.h"

#include <array>

#include "trainer/all_sides.h"

namespace trainer {
namespace {

// The two-signal scenario carries its answer key's shape and, besides it, shape 1, to be given
// one after the other in either order.
constexpr float two_signal_scenario = 17;
constexpr float added_shape = 1;

size_t index(float k) { return static_cast<size_t>(k); }

// Seen from every side: the sides below the picture from row 15, the names at column 8.
Cell side_place(float k) { return {static_cast<int16_t>(14 + k), 8}; }
AnswerItem side_item(float k) { return texts().sides.names[index(k)]; }
// Any side that looks alike is right: some vessels show the same lights from two sides.
bool side_right(float k) {
    return k >= 1 && k <= 4 &&
           looks_alike(static_cast<int>(program.current_scenario), program.current_side,
                       side_of_number(static_cast<int>(k)));
}

// The vessel list from row 4, the state list from row 15, both with the names at column 44.
Cell vessel_place(float k) { return {static_cast<int16_t>(4 + k), 44}; }
Cell state_place(float k) { return {static_cast<int16_t>(14 + k), 44}; }
AnswerItem vessel_item(float k) { return program.vessel_names[index(k)]; }
AnswerItem state_item(float k) { return program.state_names[index(k)]; }

// Shape k's number stands under the shape: blank, digit, blank from column 4k + 1. The 0 is
// an ordinary wrong shape in the two-signal scenario, where the formula puts it left of the
// row; elsewhere it stands below the numbers as the words for no day signal.
bool day_answer_is_none(float k) { return k == 0 && !two_day_signals(); }
Cell day_place(float k) {
    if (day_answer_is_none(k)) return {19, 14};
    return {18, static_cast<int16_t>(4 * k + 1)};
}
AnswerItem day_item(float k) {
    if (day_answer_is_none(k)) return texts().day_signal.none_right;
    return k;
}

// The fog signals in two rows of two; the number stands three columns left of the text.
Cell fog_place(float k) {
    const auto i = static_cast<int>(k);
    return {static_cast<int16_t>(21 + (i - 1) / 2), static_cast<int16_t>(i % 2 == 1 ? 21 : 50)};
}
AnswerItem fog_item(float k) { return program.fog_signal_names[index(k)]; }

// Seen from every side, an answer is also right where it is another scenario's that shows the
// same lights from that side (from astern a tow's length does not show).
bool vessel_right(float k) {
    return k == program.answer_key.vessel || right_for_a_look_alike(&AnswerKey::vessel, k);
}
bool state_right(float k) {
    return k == program.answer_key.state || right_for_a_look_alike(&AnswerKey::state, k);
}
// Both fishing vessels not making way may also lie at anchor.
bool further_right(float k) { return k == 4; }
bool day_right(float k) {
    const float own = program.answer_key.day_signal;
    if (right_for_a_look_alike(&AnswerKey::day_signal, k)) return true;
    return two_day_signals() ? k == added_shape || k == own : k == own;
}
bool second_day_right(float k) {
    const float first = program.day_answer;
    const float own = program.answer_key.day_signal;
    return (first == added_shape && k == own) || (first == own && k == added_shape);
}
bool fog_right(float k) {
    return k == program.answer_key.fog_signal || right_for_a_look_alike(&AnswerKey::fog_signal, k);
}

VesselResult state_step() {
    ask_state_question();
    return VesselResult::answered;
}
VesselResult day_signal_step() {
    // The day-signal panel takes the place of the side question.
    if (seen_from_every_side()) clear_side_question();
    ask_day_signal_question();
    return VesselResult::answered;
}
VesselResult fog_signal_step() {
    ask_fog_signal_question();
    return VesselResult::answered;
}

constexpr auto try_again = &Texts::Retries::try_again;
constexpr auto try_again_or_none = &Texts::Retries::try_again_or_none;
constexpr auto try_again_below = &Texts::Retries::try_again_below;
using C = Texts::Choices;

constexpr std::array<QuestionRow, 7> rows{{
    {.question = Question::side,
     .asked = &C::side_question,
     .lowest = '1',
     .highest = '4',
     .is_right = side_right,
     .place_of = side_place,
     .item_of = side_item,
     .retry = {{19, 8}, try_again},
     .ask = ask_side_question,
     .in_mode = seen_from_every_side,
     .list = {&Texts::Prompts::choose_side, {19, 8}, 20},
     .answer = &TrainerState::side_answer},
    {.question = Question::vessel,
     .asked = &C::vessel_question,
     .lowest = '0',
     .highest = '9',
     .takes_a = true,
     .is_right = vessel_right,
     .place_of = vessel_place,
     .item_of = vessel_item,
     .retry = {.at = {15, 50}, .pieces = try_again, .beep = false},
     .ask = ask_vessel_question,
     .list = {&Texts::Prompts::choose_vessel, {15, 43}, 36},
     .answer = &TrainerState::vessel_answer},
    {.question = Question::state,
     .asked = &C::state_question,
     .lowest = '1',
     .highest = '5',
     .is_right = state_right,
     .place_of = state_place,
     .item_of = state_item,
     .retry = {{21, 52}, try_again},
     .ask = state_step,
     .list = {&Texts::Prompts::choose_state, {21, 52}, 20},
     .answer = &TrainerState::state_answer},
    {.question = Question::further_possibility,
     .asked = &C::further_possibility_question,
     .lowest = '1',
     .highest = '5',
     .escape_ends = false,
     .is_right = further_right,
     .place_of = state_place,
     .item_of = state_item,
     .rest_colour = 7,
     .retry = {{21, 50}, try_again},
     .answer = &TrainerState::second_state_answer},
    {.question = Question::day_signal,
     .asked = &C::day_signal_question,
     .lowest = '0',
     .highest = '8',
     .none_offered_last = true,
     .is_right = day_right,
     .place_of = day_place,
     .item_of = day_item,
     .rest_colour = 13,
     .retry = {{20, 4}, try_again_or_none},
     .ask = day_signal_step,
     .answer = &TrainerState::day_answer},
    {.question = Question::second_day_signal,
     .asked = &C::second_day_signal_question,
     .lowest = '0',
     .highest = '8',
     .escape_ends = false,
     .none_offered_last = true,
     // The shape already given only beeps as the second one.
     .not_again = &TrainerState::day_answer,
     .is_right = second_day_right,
     .place_of = day_place,
     .item_of = day_item,
     .rest_colour = 13,
     .retry = {.at = {20, 10}, .pieces = try_again, .beep = false},
     .answer = &TrainerState::second_day_answer},
    {.question = Question::fog_signal,
     .asked = &C::fog_signal_question,
     .lowest = '1',
     .highest = '4',
     .is_right = fog_right,
     .place_of = fog_place,
     .item_of = fog_item,
     // Nothing on the prompt row may end its line, or the screen would scroll.
     .retry = {.at = {24, 35}, .pieces = try_again_below, .close = LineClose::one_blank},
     .ask = fog_signal_step,
     .answer = &TrainerState::fog_answer},
}};

constexpr bool rows_follow_the_enum() {
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].question != static_cast<Question>(i)) return false;
    }
    return true;
}
static_assert(rows_follow_the_enum(), "one row for each Question, in the enum's order");

}  // namespace

std::span<const QuestionRow> question_rows() { return rows; }

const QuestionRow& question_row(Question question) { return rows[static_cast<size_t>(question)]; }

bool two_day_signals() { return program.current_scenario == two_signal_scenario; }

RightAnswers right_answers(Question question) {
    const QuestionRow& row = question_row(question);
    RightAnswers right{{0, 0}, 0};
    for (char key = row.lowest; key <= row.highest && right.count < 2; ++key) {
        const auto k = static_cast<float>(key - '0');
        if (row.not_again && k == program.*row.not_again) continue;
        if (row.is_right(k)) right.answers[right.count++] = k;
    }
    return right;
}

}  // namespace trainer
