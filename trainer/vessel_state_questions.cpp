// The first two questions of a turn: the kind of vessel and its state.
#include "screen/screen.h"
#include "trainer/answers.h"
#include "trainer/state.h"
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

int16_t vessel_row(float k) { return static_cast<int16_t>(4 + k); }
int16_t state_row(float k) { return static_cast<int16_t>(14 + k); }

// Both fishing vessels that are not making way may also be at anchor.
bool further_possibility_asked() {
    return state.answer_key.vessel >= 5 && state.answer_key.vessel <= 6 && state.state_answer == 3;
}

void ask_further_possibility() {
    screen::beep();
    print_pieces(21, 45, {{14, "weitere M\x94glichkeit !"}}, LineClose::line_end);
    for (;;) {
        state.second_state_answer = read_answer_key(Question::further_possibility).digit;
        screen::locate(21, 45);
        screen::print_spaces(25);
        if (state.second_state_answer == state.state_answer) {
            screen::beep();
            print_pieces(21, 50, {{14, "neuer Versuch !"}}, LineClose::line_end);
            screen::beep();
            continue;
        }
        const float k = state.second_state_answer;
        const bool right = k == 4;
        mark_answer(Question::further_possibility, state_row(k), 44,
                    state.state_names[static_cast<size_t>(k)], right);
        if (right) return;
    }
}

}  // namespace

VesselResult ask_vessel_question() {
    for (int16_t i = 0; i <= 9; ++i) {
        show_list_entry(static_cast<int16_t>(i + 4), i, state.vessel_names[i]);
    }
    print_pieces(15, 43, {{14, "w\x84hlen: "}, {13, "0...9"}}, LineClose::line_end);
    screen::beep();
    if (state.repeats_announced == 1) {
        print_pieces(15, 57, {{7, " oder "}, {13, "a"}, {7, "nderes Bild"}}, LineClose::line_end);
    }
    for (;;) {
        const KeyAnswer key = read_answer_key(Question::vessel);
        if (key.new_picture) return VesselResult::new_picture;
        state.vessel_answer = key.digit;
        screen::locate(15, 43);
        screen::print_spaces(36);
        const float k = state.vessel_answer;
        const bool right = k == state.answer_key.vessel;
        if (right) {
            for (int16_t i = 0; i <= 9; ++i)
                grey_out(static_cast<int16_t>(i + 4), state.vessel_names[i]);
        }
        mark_answer(Question::vessel, vessel_row(k), 44, state.vessel_names[static_cast<size_t>(k)],
                    right);
        if (right) return VesselResult::answered;
    }
}

void ask_state_question() {
    pause_for(0.5f);
    for (int16_t i = 1; i <= 5; ++i) {
        show_list_entry(static_cast<int16_t>(i + 14), i, state.state_names[i]);
    }
    print_pieces(21, 52, {{14, "w\x84hlen "}, {13, "1...5"}}, LineClose::line_end);
    screen::beep();
    for (;;) {
        state.state_answer = read_answer_key(Question::state).digit;
        screen::locate(21, 52);
        screen::print_spaces(20);
        const float k = state.state_answer;
        const bool right = k == state.answer_key.state;
        if (right) {
            for (int16_t i = 1; i <= 5; ++i)
                grey_out(static_cast<int16_t>(i + 14), state.state_names[i]);
        }
        mark_answer(Question::state, state_row(k), 44, state.state_names[static_cast<size_t>(k)],
                    right);
        if (right) break;
    }
    if (further_possibility_asked()) ask_further_possibility();
}

}  // namespace trainer
