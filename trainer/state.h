// The trainer's global state, in one place so that start-up can reset all of it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace trainer {

// The right answers of the current scenario.
struct AnswerKey {
    float vessel = 0;      // 0 to 9, index into vessel_names
    float state = 0;       // 1 to 5, index into state_names
    float day_signal = 0;  // 0 (none) or 1 to 8, the shapes of the day-signal panel
    float fog_signal = 0;  // 1 to 4, index into fog_signal_names
};

struct TrainerState {
    std::string title_text;
    std::array<std::string, 10> vessel_names;     // 0 to 9
    std::array<std::string, 6> state_names;       // 1 to 5
    std::array<std::string, 5> fog_signal_names;  // 1 to 4

    float silhouette_mode = -1;  // -1 without silhouette, 1 with
    float first_turn_over = 0;
    float repeats_announced = 0;
    int16_t asked_count = 0;
    std::array<float, 21> asked_list{};  // entries 1 to 20
    float current_scenario = 0;
    AnswerKey answer_key;

    float pause_seconds = 0;

    float vessel_answer = 0;
    float state_answer = 0;
    float second_state_answer = 0;
    float day_answer = 0;
    float second_day_answer = 0;
    float fog_answer = 0;

    // How the last answer was judged, until the next key wait tells it.
    std::string judged_answer;
};

extern TrainerState state;

}  // namespace trainer
