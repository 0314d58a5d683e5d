// The trainer's procedures. They take no arguments and return nothing, except where noted;
// a pause length goes through program.pause_seconds.
#pragma once

#include <functional>

namespace trainer {

// The whole program: start-up, title screen, then turns until the user ends it.
[[noreturn]] void run_program();

void start_up();
void show_title_screen();
void draw_intro_picture();
[[noreturn]] void run_turns();
void prepare_turn();
void clear_turn();

// Scenario draw and pictures. next_scenario draws what the picker chooses: the faithful draw
// (no scenario again until every one was shown, then the restart) or the mode's own.
void next_scenario();
void restart_asked_list();
using ScenarioPicker = std::function<int()>;
int draw_faithfully();
// A picker that replaces the mode's own until it is taken away again (empty), for tests.
void fix_scenario_picker(ScenarioPicker picker);

// Questions.
enum class VesselResult { answered, new_picture };
VesselResult ask_vessel_question();
// A question of the table that lists its answers by name (as the state question does).
enum class Question;
VesselResult ask_list_question(Question question);
void ask_state_question();
void ask_day_signal_question();
void draw_day_signal_panel();
void ask_fog_signal_question();

// Prompts, pauses and tones.
void prompt_continue();
void prompt_next_vessel();
void prompt_quit();
void prompt_silhouette();
void pause();
// Sets the pause length and pauses: the pair of steps the trainer writes as "pause s".
void pause_for(float seconds);
void tone_right();
void tone_wrong();

}  // namespace trainer
