// Practice mode: the next scenario from the review schedule, the learner's progress kept on the
// device between runs, a progress line during each turn and the rule named after it.
#pragma once

#include <array>
#include <string>

#include "trainer/review_schedule.h"

namespace trainer {

using BoxCounts = std::array<int, review_box_count>;

// The progress line in the texts in use: how many cards are known (from the third box on) of
// how many, and how many each box holds.
std::string progress_line(const BoxCounts& counts);
// What the first progress line says instead when a kept progress was loaded.
std::string progress_found_line(const BoxCounts& counts);

// Start-up in practice mode: the kept progress (or a fresh one), and the schedule as picker.
void start_practice();
// The progress line, on a row the questions leave empty.
void show_practice_progress();
// After the last answer of a turn: grades the scenario, keeps the progress, names the rule on
// the progress line's row and has the next-vessel bar sound the scenario's fog signal.
void finish_practice_turn();
// A turn left with the key a: nothing graded, the turn counted.
void skip_practice_turn();

}  // namespace trainer
