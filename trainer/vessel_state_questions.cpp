// The first two questions of a turn: the kind of vessel and its state.
#include <string_view>
#include <variant>

#include "screen/screen.h"
#include "trainer/answers.h"
#include "trainer/choices.h"
#include "trainer/modes.h"
#include "trainer/questions.h"
#include "trainer/state.h"
#include "trainer/texts.h"
#include "trainer/trainer.h"

namespace trainer {
namespace {

// Applied after each list line, so ten entries build up over about 0.2 s.
constexpr float list_line_seconds = 0.02f;
constexpr int number_colour = 13;
constexpr int open_colour = 15;
constexpr int ruled_out_colour = 7;

// The list entries are numbered in magenta four columns left of the names and build up line
// by line.
void show_list_entry(Cell at, float k, std::string_view name) {
    screen::locate(at.row, static_cast<int16_t>(at.column - 4));
    screen::set_colour(number_colour);
    screen::print_number(k, false);
    screen::print_spaces(1);
    screen::set_colour(open_colour);
    screen::print_text(name, true);
    pause_for(list_line_seconds);
}

void grey_out(Cell at, std::string_view name) {
    screen::locate(at.row, at.column);
    screen::set_colour(ruled_out_colour);
    screen::print_text(name, true);
}

// Works only for questions whose items are texts: std::get throws std::bad_variant_access if the
// item for k holds another alternative.
std::string_view name_of(const QuestionRow& row, float k) {
    return std::get<std::string_view>(row.item_of(k));
}

// The row keeps its range as key characters, and subtracting '0' turns them into numbers: '1' to
// '5' gives 1 to 5.
float first_of(const QuestionRow& row) { return static_cast<float>(row.lowest - '0'); }
float last_of(const QuestionRow& row) { return static_cast<float>(row.highest - '0'); }

void show_list(const QuestionRow& row) {
    // Counting in float is exact for these one-digit whole numbers, so the comparison with <=
    // reaches the last entry.
    for (float k = first_of(row); k <= last_of(row); ++k) {
        show_list_entry(row.place_of(k), k, name_of(row, k));
    }
    const AnswerList& list = row.list;
    // list.prompt is a pointer to a member of Texts::Prompts, so the row picks the prompt and the
    // current texts supply its wording.
    print_pieces(list.prompt_at.row, list.prompt_at.column, texts().prompts.*list.prompt,
                 LineClose::line_end);
}

// Takes answers until the right one, which greys the whole list first; false when the question
// takes the key a and it came instead.
bool answer_from_list(const QuestionRow& row) {
    const AnswerList& list = row.list;
    for (;;) {
        const KeyAnswer key = read_answer_key(row.question);
        // Checked before the digit is stored, so asking for a new picture leaves the previous
        // answer in program unchanged.
        if (key.new_picture) {
            note_result(texts().choices.new_picture);
            return false;
        }
        // Stored on every attempt, wrong ones included; the loop ends with the accepted digit in
        // the field.
        program.*row.answer = key.digit;
        screen::locate(list.prompt_at.row, list.prompt_at.column);
        screen::print_spaces(list.prompt_width);
        const float k = key.digit;
        if (row.is_right(k)) {
            for (float i = first_of(row); i <= last_of(row); ++i) {
                grey_out(row.place_of(i), name_of(row, i));
            }
        }
        // A digit that is not accepted leads back to reading the next key, with the list still in
        // its open colours.
        if (mark_answer(row.question, k)) return true;
    }
}

// Both fishing vessels that are not making way may also be at anchor.
bool further_possibility_asked() {
    // The numbers are positions in the text lists: vessel 5 (trawling) or 6 (other fishing) with
    // state 3 (not making way) qualifies, vessel 7 with state 3 does not.
    return program.answer_key.vessel >= 5 && program.answer_key.vessel <= 6 &&
           program.state_answer == 3;
}

void ask_further_possibility() {
    screen::beep();
    print_pieces(21, 45, texts().retries.further_possibility, LineClose::line_end);
    for (;;) {
        program.second_state_answer = read_answer_key(Question::further_possibility).digit;
        // Blanks columns 45 to 69, enough for the 21 characters of the English text, before the
        // reply to this key appears.
        screen::locate(21, 45);
        screen::print_spaces(25);
        // Repeating the first answer, here 3, is answered on its own and never reaches
        // mark_answer; the loop then waits for another key.
        if (program.second_state_answer == program.state_answer) {
            note_result(texts().choices.already_given);
            screen::beep();
            print_retry_text(Question::further_possibility);
            screen::beep();
            continue;
        }
        if (mark_answer(Question::further_possibility, program.second_state_answer)) return;
    }
}

}  // namespace

VesselResult ask_list_question(Question question) {
    const QuestionRow& row = question_row(question);
    show_list(row);
    screen::beep();
    return answer_from_list(row) ? VesselResult::answered : VesselResult::new_picture;
}

VesselResult ask_vessel_question() {
    const QuestionRow& row = question_row(Question::vessel);
    show_list(row);
    screen::beep();
    // Decides only whether the offer is displayed; answer_from_list acts on whatever
    // read_answer_key reports.
    if (program.repeats_announced || mode().new_picture_at_once) {
        const Texts::Prompts& p = texts().prompts;
        // One blank after the prompt.
        const Cell at = row.list.prompt_at;
        // The English prompt "choose: 0...9" is 13 characters wide, so the offer starts 14 columns
        // after the prompt's own column.
        const auto column = static_cast<int16_t>(at.column + width_of(p.choose_vessel) + 1);
        print_pieces(at.row, column, p.or_new_picture, LineClose::line_end);
    }
    return answer_from_list(row) ? VesselResult::answered : VesselResult::new_picture;
}

void ask_state_question() {
    pause_for(0.5f);
    ask_list_question(Question::state);
    // Has to follow the list question, because the test reads the state answer just given.
    if (further_possibility_asked()) ask_further_possibility();
}

}  // namespace trainer
