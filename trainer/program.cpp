// The program's spine: start-up, the title screen with its intro picture, and the turn loop.
#include "screen/screen.h"
#include "trainer/all_sides.h"
#include "trainer/drawing.h"
#include "trainer/modes.h"
#include "trainer/pictures.h"
#include "trainer/questions.h"
#include "trainer/state.h"
#include "trainer/text_lines.h"
#include "trainer/texts.h"
#include "trainer/trainer.h"

namespace trainer {
namespace {

using screen::LineKind;
using screen::Point;

void filled_box(Point from, Point to, int colour) {
    screen::draw_line(from, to, colour, LineKind::filled_box);
}

constexpr Point intro_hull[] = {{150, 180}, {410, 180}, {413, 115}, {416, 180},
                                {430, 180}, {435, 175}, {470, 175}, {450, 205},
                                {170, 205}, {153, 192}, {150, 180}};
constexpr Point intro_deckhouse[] = {{175, 180}, {175, 165}, {195, 165}, {205, 130}, {220, 130},
                                     {222, 95},  {225, 145}, {250, 145}, {250, 180}};

// The questions of the table that are steps of the turn and that the mode asks, in order;
// another picture leaves the turn at once.
VesselResult ask_turn_questions() {
    for (const QuestionRow& row : question_rows()) {
        if (!row.ask || (row.in_mode && !row.in_mode())) continue;
        if (row.ask() == VesselResult::new_picture) return VesselResult::new_picture;
    }
    return VesselResult::answered;
}

}  // namespace

void run_program() {
    start_up();
    show_title_screen();
    run_turns();
}

void start_up() {
    screen::set_graphics_mode(9);
    screen::hide_key_line();
    screen::clear_screen();
    use_texts(screen::edition());
    const Texts& t = texts();
    screen::set_run_time_error_text(t.run_time_error);
    screen::set_function_key(10, t.keys.function_key_10);
    screen::set_colour(15, 9);

    // A new run tells nothing of the one before, its judgements neither.
    program = TrainerState{};
    program.silhouette_mode = SilhouetteMode::without;
    program.first_turn_over = false;
    program.repeats_announced = false;
    program.asked_count = 0;

    program.title_text = t.title.banner;
    for (size_t k = 0; k < program.vessel_names.size(); ++k) {
        program.vessel_names[k] = t.lists.vessels[k];
    }
    for (size_t k = 0; k < program.state_names.size(); ++k)
        program.state_names[k] = t.lists.states[k];
    for (size_t k = 0; k < program.fog_signal_names.size(); ++k) {
        program.fog_signal_names[k] = t.lists.fog_signals[k];
    }

    choose_mode();
    call(mode().start);
}

void show_title_screen() {
    filled_box({20, 5}, {620, 34}, 12);
    filled_box({50, 9}, {590, 30}, 14);
    filled_box({72, 12}, {567, 27}, 1);
    const float title_length = static_cast<float>(program.title_text.size());
    screen::locate(2, screen::to_int16(40 - title_length / 2));
    screen::print_text(program.title_text, true);
    screen::locate(2, 61);
    screen::set_colour(3);
    screen::print_text(texts().title.version_mark, true);
    draw_intro_picture();
    prompt_continue();
}

void draw_intro_picture() {
    filled_box({110, 90}, {510, 220}, 1);
    screen::draw_line({110, 90}, {510, 220}, 11, LineKind::box);
    draw_outline(intro_hull, 8);
    draw_outline(intro_deckhouse, 8);
    fill_from({300, 200}, 8);
    fill_from({200, 170}, 8);
    screen::draw_line({130, 206}, {490, 206}, 1);
    draw_light({{153, 177}, 15});
    draw_light({{416, 130}, 15});
    draw_light({{225, 105}, 15});
    draw_light({{242, 153}, 10});
}

void run_turns() {
    for (;;) {
        prepare_turn();
        call(mode().turn_shown);
        if (ask_turn_questions() == VesselResult::new_picture) {
            call(mode().turn_skipped);
            continue;
        }
        clear_turn();
    }
}

void prepare_turn() {
    const bool first_turn = !program.first_turn_over;
    if (first_turn) {
        for (int16_t x = 10; x <= 520; ++x) {
            screen::draw_line({x, 90}, {static_cast<int16_t>(x + 100), 225}, 0);
        }
        pause_for(0.7f);
    }
    filled_box({110, 90}, {470, 210}, 0);
    filled_box({20, 40}, {300, 175}, 1);
    screen::draw_line({20, 40}, {300, 175}, 11, LineKind::box);
    filled_box({310, 40}, {635, 250}, 0);
    if (first_turn) {
        const Texts::Hints& hints = texts().hints;
        const bool every_side = seen_from_every_side();
        screen::set_colour(11);
        screen::locate(15, 12);
        screen::print_text(every_side ? hints.every_side : hints.viewing_side, true);
        screen::tab_to_column(14);
        screen::print_text(every_side ? hints.four_sides : hints.viewing_angle, true);
        // Seen from every side there is nothing but lights.
        if (!every_side && program.silhouette_mode == SilhouetteMode::without) {
            prompt_silhouette();
            screen::locate(20, 25);
            screen::print_spaces(25);
        }
    }
    pause_for(0.5f);
    next_scenario();
    pause_for(1);
    if (first_turn) {
        prompt_continue();
        filled_box({60, 190}, {540, 225}, 0);
        program.first_turn_over = true;
    }
}

// Besides the question field, the picture's inside and the lower left field, this also clears
// the cell left of the day-signal number row, where a wrong first answer 0 of the two-signal
// scenario is marked and which the other boxes do not reach.
void clear_turn() {
    filled_box({310, 40}, {635, 345}, 0);
    filled_box({22, 42}, {298, 173}, 1);
    filled_box({20, 180}, {330, 345}, 0);
    filled_box({0, 238}, {19, 251}, 0);
}

}  // namespace trainer
