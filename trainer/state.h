// The trainer's global state, in one place so that start-up can reset all of it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "trainer/sides.h"

namespace trainer {

// The right answers of the current scenario.
struct AnswerKey {
    float vessel = 0;      // 0 to 9, index into vessel_names
    float state = 0;       // 1 to 5, index into state_names
    float day_signal = 0;  // 0 (none) or 1 to 8, the shapes of the day-signal panel
    float fog_signal = 0;  // 1 to 4, index into fog_signal_names
};

// The scenarios of the catalogue, numbered from 1.
constexpr int16_t scenario_count = 18;

enum class SilhouetteMode { without, with };

struct TrainerState {
    std::string title_text;
    std::array<std::string, 10> vessel_names;     // 0 to 9
    std::array<std::string, 6> state_names;       // 1 to 5
    std::array<std::string, 5> fog_signal_names;  // 1 to 4

    SilhouetteMode silhouette_mode = SilhouetteMode::without;
    bool first_turn_over = false;
    bool repeats_announced = false;
    int16_t asked_count = 0;
    std::array<float, scenario_count + 1> asked_list{};  // entries 1 to scenario_count
    float current_scenario = 0;
    Side current_side = Side::starboard;  // seen from every side: the side of this turn
    // Seen from every side: which scenario and side pairs have come since the list began again
    // (scenario by scenario, the sides in the order of all_sides).
    std::array<bool, scenario_count * trainer::all_sides.size()> pairs_shown{};
    AnswerKey answer_key;

    float pause_seconds = 0;

    float side_answer = 0;
    float vessel_answer = 0;
    float state_answer = 0;
    float second_state_answer = 0;
    float day_answer = 0;
    float second_day_answer = 0;
    float fog_answer = 0;

    // The wrong answers marked at the question now asked, counted up to the second, from which
    // on practice mode shows its right answer.
    int16_t wrong_at_question = 0;
    // Some answer of this turn's scenario was wrong at its first key.
    bool missed_in_turn = false;
    // The scenario whose fog signal sounds while the next-vessel bar waits; 0: none.
    int signal_at_next_vessel = 0;

    // How the last answer was judged, until the next offer of choices tells it.
    std::string judged_answer;
    // The line around the questions, told at every offer until it changes.
    std::string noted_line;
};

extern TrainerState program;

}  // namespace trainer
