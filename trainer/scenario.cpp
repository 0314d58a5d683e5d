// The random draw of the next scenario, never repeating one before every scenario has been shown.
#include <cmath>

#include "screen/screen.h"
#include "trainer/all_sides.h"
#include "trainer/catalogue.h"
#include "trainer/modes.h"
#include "trainer/texts.h"
#include "trainer/trainer.h"

namespace trainer {
namespace {

bool already_asked() {
    // The bound is taken once; the entry about to be filled is still empty.
    const int16_t bound = program.asked_count;
    for (int16_t i = 1; i <= bound; ++i) {
        if (program.asked_list[i] == program.current_scenario) return true;
    }
    return false;
}

ScenarioPicker fixed_picker;

}  // namespace

void fix_scenario_picker(ScenarioPicker picker) { fixed_picker = std::move(picker); }

void next_scenario() {
    const ScenarioPicker& pick = fixed_picker ? fixed_picker : mode().pick;
    program.current_scenario = static_cast<float>(pick ? pick() : draw_faithfully());
    program.missed_in_turn = false;
    const ScenarioRow& row = scenario_row(program.current_scenario);
    program.answer_key = row.answers;
    if (seen_from_every_side()) {
        draw_side_view();
    } else {
        draw_scenario_picture(row);
    }
}

int draw_faithfully() {
    // Seeded once per call: redraws continue the same sequence.
    screen::seed_random(screen::clock_seconds());
    for (;;) {
        program.current_scenario =
            std::floor(screen::random_unit() * static_cast<float>(scenario_count)) + 1.0f;
        ++program.asked_count;
        if (program.asked_count > scenario_count) {
            restart_asked_list();
            program.asked_count = 1;
        }
        if (!already_asked()) break;
        --program.asked_count;
    }
    program.asked_list[program.asked_count] = program.current_scenario;
    return static_cast<int>(program.current_scenario);
}

void restart_asked_list() {
    program.asked_list = {};
    program.asked_count = 0;
    if (!program.repeats_announced) {
        screen::locate(17, 26);
        screen::set_colour(11);
        screen::print_text(texts().restart.repeats, true);
    }
    program.repeats_announced = true;
    // The answer already applies to the picture about to be drawn.
    prompt_silhouette();
    screen::locate(20, 25);
    screen::print_spaces(25);
    screen::locate(17, 25);
    screen::print_spaces(30);
}

}  // namespace trainer
