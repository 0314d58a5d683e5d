// The random draw of the next scenario, never repeating one before every scenario has been shown.
#include <cmath>

#include "screen/screen.h"
#include "trainer/catalogue.h"
#include "trainer/texts.h"
#include "trainer/trainer.h"

namespace trainer {
namespace {

bool already_asked() {
    // The bound is taken once; the entry about to be filled is still empty.
    const int16_t bound = state.asked_count;
    for (int16_t i = 1; i <= bound; ++i) {
        if (state.asked_list[i] == state.current_scenario) return true;
    }
    return false;
}

}  // namespace

void next_scenario() {
    // Seeded once per call: redraws continue the same sequence.
    screen::seed_random(screen::clock_seconds());
    for (;;) {
        state.current_scenario =
            std::floor(screen::random_unit() * static_cast<float>(scenario_count)) + 1.0f;
        ++state.asked_count;
        if (state.asked_count > scenario_count) {
            restart_asked_list();
            state.asked_count = 1;
        }
        if (!already_asked()) break;
        --state.asked_count;
    }
    const ScenarioRow& row = scenario_row(state.current_scenario);
    state.answer_key = row.answers;
    state.asked_list[state.asked_count] = state.current_scenario;
    draw_scenario_picture(row);
}

void restart_asked_list() {
    for (int16_t i = 1; i <= 20; ++i) state.asked_list[i] = 0;
    state.asked_count = 0;
    if (state.repeats_announced == 0) {
        screen::locate(17, 26);
        screen::set_colour(11);
        screen::print_text(texts().restart.repeats, true);
    }
    state.repeats_announced = 1;
    // The answer already applies to the picture about to be drawn.
    prompt_silhouette();
    screen::locate(20, 25);
    screen::print_spaces(25);
    screen::locate(17, 25);
    screen::print_spaces(30);
}

}  // namespace trainer
