// The shared key wait and marking, driven by one table of the questions' parameters.
#include "trainer/answers.h"

#include <array>
#include <string>

#include "screen/screen.h"
#include "trainer/choices.h"
#include "trainer/state.h"
#include "trainer/texts.h"
#include "trainer/trainer.h"

namespace trainer {
namespace {

struct RetryStep {
    int16_t row;
    int16_t column;
    Pieces Texts::Retries::*pieces;
    LineClose close;
    bool beep;
};

struct AnswerRules {
    Question question;
    char lowest;
    char highest;
    bool escape_ends;
    bool takes_a;
    int rest_colour;
    RetryStep retry;
};

constexpr int right_colour = 10;
constexpr int wrong_colour = 12;
constexpr float wrong_shown_seconds = 0.75f;

constexpr auto try_again = &Texts::Retries::try_again;
constexpr auto try_again_or_none = &Texts::Retries::try_again_or_none;
constexpr auto try_again_below = &Texts::Retries::try_again_below;

constexpr LineClose line_end = LineClose::line_end;
constexpr LineClose one_blank = LineClose::one_blank;

// One row per Question, in the enum's order: keys lowest to highest, Escape ends, takes a, rest
// colour, retry step.
constexpr std::array<AnswerRules, 6> rules{{
    {Question::vessel, '0', '9', true, true, 15, {15, 50, try_again, line_end, false}},
    {Question::state, '1', '5', true, false, 15, {21, 52, try_again, line_end, true}},
    {Question::further_possibility, '1', '5', false, false, 7, {21, 50, try_again, line_end, true}},
    {Question::day_signal, '0', '8', true, false, 13, {20, 4, try_again_or_none, line_end, true}},
    {Question::second_day_signal, '0', '8', false, false, 13, {20, 10, try_again, line_end, false}},
    {Question::fog_signal, '1', '4', true, false, 15, {24, 35, try_again_below, one_blank, true}},
}};

constexpr bool rows_follow_the_enum() {
    for (size_t i = 0; i < rules.size(); ++i) {
        if (rules[i].question != static_cast<Question>(i)) return false;
    }
    return rules.back().question == Question::fog_signal;
}
static_assert(rows_follow_the_enum(), "a row of the question rules for each Question, in order");

const AnswerRules& rules_of(Question question) { return rules[static_cast<size_t>(question)]; }

void print_item(const AnswerItem& item) {
    if (const auto* text = std::get_if<std::string_view>(&item)) {
        screen::print_text(*text, true);
    } else {
        screen::print_number(std::get<float>(item), true);
    }
}

}  // namespace

KeyAnswer read_answer_key(Question question) {
    const AnswerRules& r = rules_of(question);
    offer_question_choices(question);
    for (;;) {
        const std::string key = screen::poll_key();
        if (key.empty()) continue;
        if (r.escape_ends && key == "\x1b") screen::end_program();
        if (r.takes_a && key == "a") return {true, 0};
        const int code = screen::first_code(key);
        if (code < r.lowest || code > r.highest) {
            screen::beep();
            continue;
        }
        return {false, static_cast<float>(code - '0')};
    }
}

void judge_answer(AnswerItem item, bool right) {
    note_judged(item, right);
    if (!right) program.missed_in_turn = true;
}

void mark_answer(Question question, int16_t row, int16_t column, AnswerItem item, bool right) {
    const AnswerRules& r = rules_of(question);
    judge_answer(item, right);
    screen::locate(row, column);
    if (right) {
        screen::set_colour(right_colour);
        print_item(item);
        tone_right();
        return;
    }
    screen::set_colour(wrong_colour);
    print_item(item);
    tone_wrong();
    pause_for(wrong_shown_seconds);
    screen::locate(row, column);
    screen::set_colour(r.rest_colour);
    print_item(item);
    print_pieces(r.retry.row, r.retry.column, texts().retries.*r.retry.pieces, r.retry.close);
    if (r.retry.beep) screen::beep();
}

}  // namespace trainer
