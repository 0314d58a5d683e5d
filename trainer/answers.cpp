// The shared key wait and marking, driven by the questions' table.
#include "trainer/answers.h"

#include <string>

#include "screen/screen.h"
#include "trainer/choices.h"
#include "trainer/modes.h"
#include "trainer/state.h"
#include "trainer/texts.h"
#include "trainer/trainer.h"

namespace trainer {
namespace {

constexpr int right_colour = 10;
constexpr int wrong_colour = 12;
constexpr float wrong_shown_seconds = 0.75f;
// The right answer as practice mode shows it: a colour no right or wrong mark uses.
constexpr int shown_colour = 14;
constexpr int key_colour = 13;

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

// From the second wrong answer at a question on, in the modes that show it.
constexpr int16_t wrong_before_shown = 2;

// The question starts afresh: a right answer ends it, another picture leaves it.
void end_question() { program.wrong_at_question = 0; }

bool right_answer_shown() {
    return mode().shows_right_answer && program.wrong_at_question >= wrong_before_shown;
}

// The key of answer k, as a piece of a text line.
std::string_view key_of(float k) {
    constexpr std::string_view digits = "0123456789";
    return digits.substr(static_cast<size_t>(k), 1);
}

// "richtig wäre 3", or with two right keys "... 1 oder 6"; the keys in the colour of keys.
Pieces right_answer_text(Question question) {
    const Texts::Retries& t = texts().retries;
    const RightAnswers right = right_answers(question);
    Pieces pieces = t.answer_is;
    for (int i = 0; i < right.count; ++i) {
        if (i > 0) pieces.push_back({pieces.front().colour, t.either_or});
        pieces.push_back({key_colour, key_of(right.answers[i])});
    }
    return pieces;
}

void show_right_answer(Question question) {
    const QuestionRow& row = question_row(question);
    const RightAnswers right = right_answers(question);
    for (int i = 0; i < right.count; ++i) {
        const float k = right.answers[i];
        print_at(row.place_of(k), shown_colour, row.item_of(k));
    }
    print_pieces(row.retry.at.row, row.retry.at.column, right_answer_text(question),
                 row.retry.close);
}

// A right answer given where two were right: the other one's entry as it stood before.
void unmark_other_right_answer(Question question, float given) {
    const QuestionRow& row = question_row(question);
    const RightAnswers right = right_answers(question);
    for (int i = 0; i < right.count; ++i) {
        const float k = right.answers[i];
        if (k != given) print_at(row.place_of(k), row.rest_colour, row.item_of(k));
    }
}

}  // namespace

KeyAnswer read_answer_key(Question question) {
    const QuestionRow& row = question_row(question);
    offer_question_choices(question);
    for (;;) {
        const std::string key = screen::poll_key();
        if (key.empty()) continue;
        if (row.escape_ends && key == "\x1b") screen::end_program();
        if (row.takes_a && key == "a") {
            end_question();
            return {true, 0};
        }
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
        if (right_answer_shown()) unmark_other_right_answer(question, k);
        end_question();
        print_at(at, right_colour, item);
        tone_right();
        return true;
    }
    print_at(at, wrong_colour, item);
    tone_wrong();
    pause_for(wrong_shown_seconds);
    print_at(at, row.rest_colour, item);
    count_wrong_answer(question);
    print_retry_text(question);
    if (row.retry.beep) screen::beep();
    return false;
}

bool count_wrong_answer(Question question) {
    if (program.wrong_at_question < wrong_before_shown) ++program.wrong_at_question;
    if (right_answer_shown()) {
        std::string said;
        for (const TextPiece& piece : right_answer_text(question)) said += piece.text;
        note_shown_answer(said);
    }
    return right_answer_shown();
}

void print_retry_text(Question question) {
    if (right_answer_shown()) {
        show_right_answer(question);
        return;
    }
    const RetryStep& retry = question_row(question).retry;
    print_pieces(retry.at.row, retry.at.column, texts().retries.*retry.pieces, retry.close);
}

void reprint_right_answer(Question question) {
    if (right_answer_shown()) show_right_answer(question);
}

}  // namespace trainer
