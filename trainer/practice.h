// Practice mode: the next scenario from the review schedule, the learner's progress kept on the
// device between runs, a progress line during each turn and the rule named after it.
#pragma once

#include <array>
#include <string>

#include "trainer/modes.h"
#include "trainer/review_schedule.h"

namespace trainer {

using BoxCounts = std::array<int, review_box_count>;

// The progress line in the texts in use: how many cards are known (from the third box on) of
// how many, and how many each box holds.
std::string progress_line(const BoxCounts& counts);
// What the first progress line says instead when a kept progress was loaded.
std::string progress_found_line(const BoxCounts& counts);

// The hooks of practice mode, with the progress kept before.
void choose_practice(Mode& mode);
// The same, starting from a fresh progress.
void choose_practice_afresh(Mode& mode);

}  // namespace trainer
