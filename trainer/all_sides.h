// Every vessel from every side: each turn shows one scenario from ahead, from either side or
// from astern, lights only, and asks first from where the learner sees her.
#pragma once

#include <vector>

#include "trainer/catalogue.h"
#include "trainer/modes.h"
#include "trainer/sides.h"
#include "trainer/trainer.h"

namespace trainer {

// The hooks of the option: the pictures from every side, each pair of scenario and side once
// before any comes again unless another option picks the scenarios.
void choose_every_side(Mode& mode);
// Whether the program runs seen from every side.
bool seen_from_every_side();

// The side question's answer for a side: 1 ahead, 2 starboard, 3 port, 4 astern.
int side_number(Side side);
Side side_of_number(int k);

// Whether a learner could tell the scenario seen from one side from the same seen from the
// other: not where both show the same lights in the same order, or one in the other's mirror
// with nothing to tell bow from stern (seen from ahead and astern, never). Every side that
// looks alike is a right answer to the side question.
bool looks_alike(int scenario, Side shown, Side other);

// The other scenarios whose vessel shows exactly the same lights from the side, in the same
// order; and, seen from every side, whether `k` is the answer of one of them to the current
// scenario's question.
std::vector<int> look_alike_scenarios(int scenario, Side side);
bool right_for_a_look_alike(float AnswerKey::*answer, float k);

// The next scenario, with its side in program.current_side: no pair of scenario and side comes
// again before all have been shown, and, while others are left, no scenario twice running.
int draw_every_side();

// The current scenario's lamps as seen from the current side.
void draw_side_view();

// The side question, below the picture; and its place cleared for the day-signal panel.
VesselResult ask_side_question();
void clear_side_question();

}  // namespace trainer
