// The moments of a turn as the window shows them, told by the texts on screen, and waiting
// for one of them.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/answer_cells.h"
#include "tests/support/screen_waits.h"
#include "tests/window/harness/screen_reading.h"
#include "tests/window/harness/trainer_window.h"

namespace window_testing {

using ScreenTest = std::function<bool(const ScreenReading&)>;

// Polls screenshots until the window's picture passes `test`; nullopt after `seconds`.
std::optional<ScreenReading> wait_for_screen(TrainerWindow& window, const ScreenTest& test,
                                             double seconds);
// The same, but a window that never shows it throws, naming `what` (and saves the last
// screenshot as what.png in the working directory).
ScreenReading await_screen(TrainerWindow& window, const ScreenTest& test, const std::string& what,
                           double seconds = 15);

// Presses the keys of `keys` one by one: digits, letters and the space bar.
bool press(XServer& server, TrainerWindow& window, std::string_view keys);

using testing_support::Wait;

// The wait's prompt as the program first shows it.
ScreenTest prompt_of(Wait wait);
inline const ScreenTest at_continue_prompt = prompt_of(Wait::continue_bar);
inline const ScreenTest at_next_vessel_prompt = prompt_of(Wait::next_vessel);
inline const ScreenTest at_quit_prompt = prompt_of(Wait::quit);
inline const ScreenTest at_silhouette_question = prompt_of(Wait::silhouette);
inline const ScreenTest at_state_prompt = prompt_of(Wait::state);
inline const ScreenTest at_further_state_prompt = prompt_of(Wait::further);
inline const ScreenTest at_day_signal_prompt = prompt_of(Wait::day);
inline const ScreenTest at_second_day_signal_prompt = prompt_of(Wait::second_day);
inline const ScreenTest at_fog_signal_prompt = prompt_of(Wait::fog);

bool shows_repeats_message(const ScreenReading& screen);
// The vessel question of a new turn: all ten answers still white, the prompt shown.
bool at_new_vessel_question(const ScreenReading& screen);
// The hint that the key a gives another picture, beside the vessel prompt.
bool shows_other_picture_hint(const ScreenReading& screen);

using testing_support::AnswerCell;
using testing_support::day_signal_cell;
using testing_support::fog_signal_cell;
using testing_support::state_cell;
using testing_support::vessel_cell;
bool cell_shows(const ScreenReading& screen, const AnswerCell& cell, int colour);

// From the title to the first picture, without silhouette; the scenario it shows (0 if the
// keys were not taken; the waits throw when a screen never comes).
int show_first_picture(XServer& server, TrainerWindow& window);

// The questions of a turn of `scenario` answered right, from the vessel question to the fog
// signal: each key with the question to wait for before pressing it, since keys typed ahead
// may come as repeats.
std::vector<std::pair<ScreenTest, std::string>> right_answer_steps(int scenario);

}  // namespace window_testing
