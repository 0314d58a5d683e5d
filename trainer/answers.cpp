// The shared key wait and marking, driven by the questions' table.
#include "trainer/answers.h"

#include <string>

#include "screen/screen.h"
#include "trainer/choices.h"
#include "trainer/state.h"
#include "trainer/texts.h"
#include "trainer/trainer.h"

namespace trainer {
namespace {

constexpr int right_colour = 10;
constexpr int wrong_colour = 12;
constexpr float wrong_shown_seconds = 0.75f;

void print_item(const AnswerItem& item) {
    if (const auto* text = std::get_if<std::string_view>(&item)) {
        screen::print_text(*text, true);
    } else {
        screen::print_number(std::get<float>(item), true);
    }
}

void print_at(Cell at, int colour, const AnswerItem& item) {
    screen::locate(at.row, at.column);
    screen::set_colour(colour);
    print_item(item);
}

}  // namespace

KeyAnswer read_answer_key(Question question) {
    const QuestionRow& row = question_row(question);
    offer_question_choices(question);
    for (;;) {
        const std::string key = screen::poll_key();
        if (key.empty()) continue;
        if (row.escape_ends && key == "\x1b") screen::end_program();
        if (row.takes_a && key == "a") return {true, 0};
        const int code = screen::first_code(key);
        if (code < row.lowest || code > row.highest) {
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

bool mark_answer(Question question, float k) {
    const QuestionRow& row = question_row(question);
    const bool right = row.is_right(k);
    const Cell at = row.place_of(k);
    const AnswerItem item = row.item_of(k);
    judge_answer(item, right);
    if (right) {
        print_at(at, right_colour, item);
        tone_right();
        return true;
    }
    print_at(at, wrong_colour, item);
    tone_wrong();
    pause_for(wrong_shown_seconds);
    print_at(at, row.rest_colour, item);
    print_retry_text(question);
    if (row.retry.beep) screen::beep();
    return false;
}

void print_retry_text(Question question) {
    const RetryStep& retry = question_row(question).retry;
    print_pieces(retry.at.row, retry.at.column, texts().retries.*retry.pieces, retry.close);
}

}  // namespace trainer
