// Which key wait the program is in, told from the screen alone, as a user would tell it.
#pragma once

namespace testing_support {

enum class Wait {
    unknown,
    continue_bar,
    next_vessel,
    quit,
    silhouette,
    vessel,
    state,
    further,
    day,
    second_day,
    fog,
};

// The wait whose prompt or retry text the screen shows. After a repeated first shape the
// second day-signal wait shows no text at all, so a caller that saw that wait last keeps it.
Wait wait_on_screen();

// Escape at these waits ends the program at once.
bool escape_ends(Wait wait);
bool is_question(Wait wait);
const char* wait_name(Wait wait);

}  // namespace testing_support
