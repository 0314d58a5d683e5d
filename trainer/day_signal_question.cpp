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

constexpr float two_signal_scenario = 17;
// The shape that the two-signal scenario shows besides the one of its answer key.
constexpr float added_shape = 1;

// Shape k's number stands under the shape: blank, digit, blank from column 4k + 1.
int16_t number_column(float k) { return static_cast<int16_t>(4 * k + 1); }

void mark_shape(Question question, float k, bool right) {
    mark_answer(question, 18, number_column(k), k, right);
}

void ask_second_shape() {
    print_pieces(20, 10, texts().day_signal.second_shape, LineClose::line_end);
    const float first = program.day_answer;
    const float own = program.answer_key.day_signal;
    for (;;) {
        program.second_day_answer = read_answer_key(Question::second_day_signal).digit;
        screen::locate(20, 4);
        screen::print_spaces(30);
        const float second = program.second_day_answer;
        if (second == first) {
            screen::beep();
            continue;
        }
        const bool right =
            (first == added_shape && second == own) || (first == own && second == added_shape);
        mark_shape(Question::second_day_signal, second, right);
        if (right) return;
    }
}

// Answers 0 (no day signal): green below the numbers when right; when wrong a red remark
// beside a shortened prompt, without the retry beep.
bool mark_no_signal() {
    judge_answer(0.0f, program.answer_key.day_signal == 0);
    const Texts::DaySignal& t = texts().day_signal;
    screen::locate(19, 14);
    if (program.answer_key.day_signal == 0) {
        screen::set_colour(10);
        screen::print_text(t.none_right, true);
        tone_right();
        return true;
    }
    print_pieces(20, 20, t.none_wrong, LineClose::line_end);
    tone_wrong();
    pause_for(0.75f);
    print_pieces(20, 4, t.choose_shortened, LineClose::line_end);
    return false;
}

}  // namespace

void ask_day_signal_question() {
    pause_for(1);
    draw_day_signal_panel();
    screen::set_colour(13);
    for (int16_t k = 1; k <= 8; ++k) {
        screen::locate(18, number_column(static_cast<float>(k)));
        screen::print_number(static_cast<float>(k), true);
    }
    print_pieces(20, 4, texts().day_signal.choose, LineClose::line_end);
    screen::beep();
    for (;;) {
        program.day_answer = read_answer_key(Question::day_signal).digit;
        screen::locate(20, 4);
        screen::print_spaces(35);
        const float k = program.day_answer;
        if (program.current_scenario == two_signal_scenario) {
            // 0 means nothing special here: it is a wrong first shape like any other.
            const bool right = k == added_shape || k == program.answer_key.day_signal;
            mark_shape(Question::day_signal, k, right);
            if (!right) continue;
            ask_second_shape();
            return;
        }
        if (k == 0) {
            if (mark_no_signal()) return;
            continue;
        }
        const bool right = k == program.answer_key.day_signal;
        mark_shape(Question::day_signal, k, right);
        if (right) return;
    }
}

}  // namespace trainer
