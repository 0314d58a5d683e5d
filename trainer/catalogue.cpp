// The scenario catalogue, and the one way any of its pictures is drawn.
#include "trainer/catalogue.h"

#include "trainer/pictures.h"

namespace trainer {

// answers: vessel, state, day signal (0 none), fog signal.
const std::array<ScenarioRow, scenario_count> scenario_catalogue = {{
    {{1, 1, 0, 1}, silhouette_large, {lights_masthead, lights_side_stern}},
    {{2, 2, 2, 2}, silhouette_large, {lights_side_stern, lights_red_pair}},
    {{2, 3, 2, 2}, silhouette_large, {lights_red_pair}},
    {{3, 2, 6, 2},
     silhouette_large,
     {lights_masthead, lights_side_stern, lights_red_top, lights_white_red_low}},
    {{3, 3, 6, 2}, silhouette_large, {lights_red_top, lights_white_red_low}},
    {{4, 1, 5, 2},
     silhouette_large,
     {lights_masthead, lights_side_stern, lights_red_pair, lights_red_top}},
    {{5, 2, 7, 2}, silhouette_small, {lights_side_stern_small, lights_trawling}},
    {{5, 3, 7, 2}, silhouette_small, {lights_trawling}},
    {{6, 2, 8, 2}, silhouette_small, {lights_side_stern_small, lights_fishing}},
    {{6, 3, 8, 2}, silhouette_small, {lights_fishing}},
    {{7, 1, 0, 2}, silhouette_sailing, {lights_sailing}},
    {{8, 1, 0, 2},
     silhouette_large,
     {lights_masthead, lights_side_stern, lights_tug_two, lights_towing}},
    {{8, 1, 4, 2},
     silhouette_large,
     {lights_masthead, lights_side_stern, lights_tug_three, lights_towing}},
    {{9, 1, 0, 1}, silhouette_small, {lights_pilot, lights_side_stern_small}},
    {{0, 4, 1, 3}, silhouette_large, {lights_anchor}},
    {{0, 5, 3, 4}, silhouette_large, {lights_anchor, lights_red_pair}},
    {{3, 4, 6, 2}, silhouette_large, {lights_anchor, lights_red_top, lights_white_red_low}},
    {{9, 4, 1, 3}, silhouette_small, {lights_pilot, lights_anchor_small}},
}};

// Scenarios count from 1 and the array from 0, so 3.0 reads index 2, the row with vessel 2 and
// state 3. The index is unsigned and unchecked: 0 would wrap round to a huge index, so callers
// must pass 1 to scenario_count.
const ScenarioRow& scenario_row(float scenario) {
    return scenario_catalogue[static_cast<size_t>(scenario) - 1];
}

// The order matters because the lamps are painted over the silhouette; the other way round, the
// hull could cover them.
void draw_scenario_picture(const ScenarioRow& row) {
    if (program.silhouette_mode == SilhouetteMode::with) row.silhouette();
    // The groups run in the order the row lists them. A row naming fewer than four leaves the rest
    // null, since the array's remaining places are zero-initialised: scenario 3 names one group
    // and has three empty places, which the test below skips.
    for (Drawing lights : row.light_groups) {
        if (lights) lights();
    }
}

}  // namespace trainer
