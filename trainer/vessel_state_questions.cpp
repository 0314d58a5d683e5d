// The first two questions of a turn: the kind of vessel and its state.
#include <span>
#include <string>

#include "screen/screen.h"
#include "trainer/answers.h"
#include "trainer/choices.h"
#include "trainer/state.h"
#include "trainer/texts.h"
#include "trainer/trainer.h"

namespace trainer {
namespace {

constexpr float list_line_seconds = 0.02f;
constexpr int number_colour = 13;
constexpr int open_colour = 15;
constexpr int ruled_out_colour = 7;

// The list entries are numbered in magenta and build up line by line.
void show_list_entry(int16_t row, int index, const std::string& name) {
    screen::locate(row, 40);
    screen::set_colour(number_colour);
    screen::print_number(static_cast<float>(index), false);
    screen::print_spaces(1);
    screen::set_colour(open_colour);
    screen::print_text(name, true);
    pause_for(list_line_seconds);
}

void grey_out(int16_t row, const std::string& name) {
    screen::locate(row, 44);
    screen::set_colour(ruled_out_colour);
    screen::print_text(name, true);
}

// A question answered from a numbered list of names at column 40, entry k on row
// row_of_zero + k, with its "choose" prompt blanked once a key is taken.
struct NameList {
    Question question;
    std::span<const std::string> names;  // indexed by the answer
    int16_t first;
    int16_t last;
    int16_t row_of_zero;
    int16_t prompt_row;
    int16_t prompt_column;
    int16_t prompt_width;
};

NameList vessel_list() { return {Question::vessel, program.vessel_names, 0, 9, 4, 15, 43, 36}; }
NameList state_list() { return {Question::state, program.state_names, 1, 5, 14, 21, 52, 20}; }

int16_t row_of(const NameList& list, float k) { return static_cast<int16_t>(list.row_of_zero + k); }

void show_list(const NameList& list) {
    for (int16_t i = list.first; i <= list.last; ++i) {
        show_list_entry(row_of(list, i), i, list.names[static_cast<size_t>(i)]);
    }
}

// Takes answers into `answer` until the right one, which greys the whole list; false when the
// question takes the key a and it came instead.
bool answer_from_list(const NameList& list, float& answer, float right_answer) {
    for (;;) {
        const KeyAnswer key = read_answer_key(list.question);
        if (key.new_picture) {
            note_result(texts().choices.new_picture);
            return false;
        }
        answer = key.digit;
        screen::locate(list.prompt_row, list.prompt_column);
        screen::print_spaces(list.prompt_width);
        const float k = answer;
        const bool right = k == right_answer;
        if (right) {
            for (int16_t i = list.first; i <= list.last; ++i) {
                grey_out(row_of(list, i), list.names[static_cast<size_t>(i)]);
            }
        }
        mark_answer(list.question, row_of(list, k), 44, list.names[static_cast<size_t>(k)], right);
        if (right) return true;
    }
}

// Both fishing vessels that are not making way may also be at anchor.
bool further_possibility_asked() {
    return program.answer_key.vessel >= 5 && program.answer_key.vessel <= 6 &&
           program.state_answer == 3;
}

void ask_further_possibility() {
    screen::beep();
    print_pieces(21, 45, texts().retries.further_possibility, LineClose::line_end);
    for (;;) {
        program.second_state_answer = read_answer_key(Question::further_possibility).digit;
        screen::locate(21, 45);
        screen::print_spaces(25);
        if (program.second_state_answer == program.state_answer) {
            note_result(texts().choices.already_given);
            screen::beep();
            print_pieces(21, 50, texts().retries.try_again, LineClose::line_end);
            screen::beep();
            continue;
        }
        const float k = program.second_state_answer;
        const bool right = k == 4;
        mark_answer(Question::further_possibility, row_of(state_list(), k), 44,
                    program.state_names[static_cast<size_t>(k)], right);
        if (right) return;
    }
}

}  // namespace

VesselResult ask_vessel_question() {
    const NameList list = vessel_list();
    show_list(list);
    const Texts::Prompts& p = texts().prompts;
    print_pieces(list.prompt_row, list.prompt_column, p.choose_vessel, LineClose::line_end);
    screen::beep();
    // Practice mode offers another picture from the start.
    if (program.repeats_announced || program.practice) {
        // One blank after the prompt.
        const auto column =
            static_cast<int16_t>(list.prompt_column + width_of(p.choose_vessel) + 1);
        print_pieces(list.prompt_row, column, p.or_new_picture, LineClose::line_end);
    }
    return answer_from_list(list, program.vessel_answer, program.answer_key.vessel)
               ? VesselResult::answered
               : VesselResult::new_picture;
}

void ask_state_question() {
    pause_for(0.5f);
    const NameList list = state_list();
    show_list(list);
    print_pieces(list.prompt_row, list.prompt_column, texts().prompts.choose_state,
                 LineClose::line_end);
    screen::beep();
    answer_from_list(list, program.state_answer, program.answer_key.state);
    if (further_possibility_asked()) ask_further_possibility();
}

}  // namespace trainer
