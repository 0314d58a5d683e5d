// Practice scheduling, counted in turns: five boxes, each with its own review interval. What the
// learner knows climbs a box and comes back ever more rarely; a miss drops it to the first box.
#pragma once

#include <array>

#include "trainer/catalogue.h"

namespace trainer {

constexpr int review_box_count = 5;
// Turns until a scenario is due again after it entered the box (index 0: box 1).
constexpr std::array<int, review_box_count> review_intervals{3, 6, 12, 24, 48};

struct ScenarioReview {
    int box = 1;       // 1 to review_box_count
    int due_turn = 0;  // due in every turn from this one on
    bool operator==(const ScenarioReview&) const = default;
};

struct ReviewProgress {
    int turn = 0;  // the turn being played; 0 before the first
    std::array<ScenarioReview, scenario_count> scenarios{};  // index 0: scenario 1
    bool operator==(const ReviewProgress&) const = default;
};

// Starts the next turn and picks its scenario (1 to scenario_count): the due scenario with the
// lowest box, ties to the earliest due and then to `random_unit` (0 to below 1); when none is
// due, the lowest box the same way. Never `previous` (0: none) again.
int begin_review_turn(ReviewProgress& progress, int previous, float random_unit);

// Grades the scenario of the turn being played: known climbs a box, not known goes back to
// box 1; either way it is due again after its box's interval.
void grade_review_turn(ReviewProgress& progress, int scenario, bool known);

// How many scenarios each box holds (index 0: box 1).
std::array<int, review_box_count> box_counts(const ReviewProgress& progress);

}  // namespace trainer
