// The third question of a turn: the day signal, a shape of the panel or none at all. One
// scenario carries two shapes, to be given one after the other in either order.
#include "screen/screen.h"
#include "trainer/answers.h"
#include "trainer/choices.h"
#include "trainer/state.h"
#include "trainer/texts.h"
#include "trainer/trainer.h"

namespace trainer {
namespace {

void ask_second_shape() {
    print_pieces(20, 10, texts().day_signal.second_shape, LineClose::line_end);
    for (;;) {
        program.second_day_answer = read_answer_key(Question::second_day_signal).digit;
        screen::locate(20, 4);
        screen::print_spaces(30);
        if (program.second_day_answer == program.day_answer) {
            screen::beep();
            reprint_right_answer(Question::second_day_signal);
            continue;
        }
        if (mark_answer(Question::second_day_signal, program.second_day_answer)) return;
    }
}

// Answers 0 (no day signal): green below the numbers when right; when wrong a red remark
// beside a shortened prompt, without the retry beep.
bool mark_no_signal() {
    if (question_row(Question::day_signal).is_right(0)) return mark_answer(Question::day_signal, 0);
    judge_answer(0.0f, false);
    const Texts::DaySignal& t = texts().day_signal;
    print_pieces(20, 20, t.none_wrong, LineClose::line_end);
    tone_wrong();
    pause_for(0.75f);
    if (count_wrong_answer(Question::day_signal)) {
        print_retry_text(Question::day_signal);
    } else {
        print_pieces(20, 4, t.choose_shortened, LineClose::line_end);
    }
    return false;
}

}  // namespace

void ask_day_signal_question() {
    pause_for(1);
    draw_day_signal_panel();
    screen::set_colour(13);
    for (int16_t k = 1; k <= 8; ++k) {
        const Cell at = question_row(Question::day_signal).place_of(k);
        screen::locate(at.row, at.column);
        screen::print_number(static_cast<float>(k), true);
    }
    print_pieces(20, 4, texts().day_signal.choose, LineClose::line_end);
    screen::beep();
    for (;;) {
        program.day_answer = read_answer_key(Question::day_signal).digit;
        screen::locate(20, 4);
        screen::print_spaces(35);
        const float k = program.day_answer;
        // 0 means nothing special in the two-signal scenario: a wrong first shape like any other.
        if (k == 0 && !two_day_signals()) {
            if (mark_no_signal()) return;
            continue;
        }
        if (!mark_answer(Question::day_signal, k)) continue;
        if (two_day_signals()) ask_second_shape();
        return;
    }
}

}  // namespace trainer
