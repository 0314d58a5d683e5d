// The last question of a turn: the fog signal, four options in two rows of two. The turn ends
// with the prompt for the next vessel.
#include <array>

#include "screen/screen.h"
#include "trainer/answers.h"
#include "trainer/modes.h"
#include "trainer/state.h"
#include "trainer/texts.h"
#include "trainer/trainer.h"

namespace trainer {
namespace {

// The number stands three columns left of the option's text.
Cell number_place(int k) {
    const Cell text = question_row(Question::fog_signal).place_of(static_cast<float>(k));
    return {text.row, static_cast<int16_t>(text.column - 3)};
}

constexpr std::array<const char*, 5> numbers{"", "1  ", "2  ", "3  ", "4  "};

void print_option_text(int k) {
    const Cell at = question_row(Question::fog_signal).place_of(static_cast<float>(k));
    screen::locate(at.row, at.column);
    screen::print_text(program.fog_signal_names[k], true);
}

}  // namespace

void ask_fog_signal_question() {
    screen::draw_line({20, 272}, {620, 272}, 11);
    screen::locate(21, 4);
    screen::set_colour(11);
    screen::print_text(texts().lists.fog_heading, true);
    for (int16_t k = 1; k <= 4; ++k) {
        const Cell at = number_place(k);
        screen::locate(at.row, at.column);
        screen::set_colour(13);
        screen::print_text(numbers[k], false);
        screen::set_colour(15);
        screen::print_text(program.fog_signal_names[k], true);
    }
    pause_for(0.75f);
    // Nothing on the prompt row may end its line, or the screen would scroll.
    print_pieces(24, 35, texts().prompts.choose_fog_signal, LineClose::one_blank);
    screen::beep();
    for (;;) {
        program.fog_answer = read_answer_key(Question::fog_signal).digit;
        screen::locate(24, 35);
        screen::print_spaces(35);
        if (mark_answer(Question::fog_signal, program.fog_answer)) break;
    }
    const int answer = static_cast<int>(program.fog_answer);
    screen::set_colour(7);
    for (int16_t k = 1; k <= 4; ++k) {
        if (k != answer) print_option_text(k);
    }
    screen::draw_line({20, 312}, {620, 312}, 11);
    pause_for(1);
    screen::beep();
    call(mode().turn_answered);
    prompt_next_vessel();
}

}  // namespace trainer
