// The ways of working: the faithful program, and those the options choose at start. A mode is
// the set of hooks the turn calls where the ways differ; a hook left empty does nothing there.
#pragma once

#include "trainer/trainer.h"

namespace trainer {

struct Mode {
    void (*start)() = nullptr;  // at start-up, before the title screen
    ScenarioPicker pick;        // the next scenario; empty: the faithful draw
    // The key a offers another picture from the first turn on, not only once pictures repeat.
    bool new_picture_at_once = false;
    // From the second wrong answer at a question on, the right one is shown.
    bool shows_right_answer = false;
    // Every vessel from every side: lights only, and the side question first.
    bool every_side = false;
    void (*turn_shown)() = nullptr;     // the picture drawn, before its first question
    void (*turn_skipped)() = nullptr;   // the picture left with the key a
    void (*turn_answered)() = nullptr;  // after the last answer, before the next-vessel bar
};

// The mode chosen at start-up.
const Mode& mode();
// At start-up: the hooks of the options set, each option's in the order of the table.
void choose_mode();

// Calls a hook of the mode unless it is empty.
inline void call(void (*hook)()) {
    if (hook) hook();
}

}  // namespace trainer
