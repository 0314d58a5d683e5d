// The 18 scenarios: the right answers of each and how its picture is drawn.
#pragma once

#include <array>
#include <cstdint>

#include "trainer/state.h"

namespace trainer {

using Drawing = void (*)();

struct ScenarioRow {
    AnswerKey answers;
    Drawing silhouette;
    // In drawing order; unused places are null.
    std::array<Drawing, 4> light_groups;
};

// Index 0 holds scenario 1.
extern const std::array<ScenarioRow, scenario_count> scenario_catalogue;

// The row of a scenario 1 to scenario_count.
const ScenarioRow& scenario_row(float scenario);

// The silhouette (unless pictures are wanted without one), then the lamps over it.
void draw_scenario_picture(const ScenarioRow& row);

}  // namespace trainer
