// A student who reads the screen and answers from the answer key, mostly right, now and then
// wrong, with random keys of every kind in between; it checks the program at every key wait.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "screen/scripted/scripted_device.h"
#include "tests/robustness/student/screen_invariants.h"
#include "tests/support/screen_waits.h"
#include "trainer/sides.h"

namespace robustness {

using testing_support::Wait;
using testing_support::wait_on_screen;

struct StudentOptions {
    uint32_t seed = 1;
    screen::Edition edition = screen::Edition::german;
    bool every_side = false;  // every vessel from every side, with the side question first
    bool practice = false;    // spaced review, which repeats what was missed
    int32_t start_hundredths = 12 * 360000;
    int draws_to_play = 60;             // then the student leaves at the next question
    bool leave_by_running_dry = false;  // leave by giving no more keys instead of Escape
    double noise = 0.2;                 // a random key instead of an answer
    double wrong = 0.2;                 // a wrong answer at a question
    double new_picture = 0.04;          // the key a at the vessel question
    double escape_at_bar = 0.08;        // Escape at a continue or next-vessel bar
    double confirm_quit = 0.03;         // j at the quit question
    double escape_noise = 0.0003;       // Escape by mistake at a question that it ends
    double type_ahead = 0.15;           // the next question's answer typed with a right one
};

enum class RunEndKind { escape_at_question, quit_confirmed, script_over, fault };

struct RunReport {
    RunEndKind end = RunEndKind::fault;
    int draws = 0;  // scenarios drawn: one per turn, also for a turn left with the key a
    int turns_completed = 0;
    int cycles_completed = 0;  // of the faithful list, or of all pairs of scenario and side
    int keys = 0;
    int noise_keys = 0;
    int wrong_answers = 0;
    int new_pictures = 0;
    double virtual_seconds = 0;
    std::map<Wait, int> waits_seen;
    std::vector<std::string> faults;
};

class RandomStudent : public screen::ScriptedDevice {
public:
    explicit RandomStudent(const StudentOptions& options);

    // Runs the whole program with this student and tells how it went.
    RunReport play();

    // Further checks at every key wait; they append what they find wrong.
    std::function<void(std::vector<std::string>&)> extra_checks;

    std::string next_key() override;

private:
    struct Planned {
        std::string key;
        Wait wait;  // where it was chosen; unknown for keys typed ahead
    };

    void at_wait();
    void check_draws();
    void check_pair_draws();
    void count_draw();
    void check_timing();
    std::vector<std::string> answer(Wait wait);
    std::string right_answer(Wait wait) const;
    std::string wrong_answer(Wait wait);
    std::string next_right_answer(Wait wait) const;
    void plan(Wait wait, const std::vector<std::string>& keys);
    bool chance(double p) { return std::uniform_real_distribution<>(0, 1)(random_) < p; }
    void fault(const std::string& what);

    StudentOptions options_;
    std::mt19937 random_;
    ScreenInvariants invariants_;
    RunReport report_;
    std::deque<Planned> planned_;
    Planned last_taken_{"", Wait::unknown};
    double last_taken_at_ = 0;
    int polls_since_key_ = 0;
    int decisions_at_wait_ = 0;  // in a row at the same wait
    int keys_since_draw_ = 0;
    Wait last_wait_ = Wait::unknown;
    int16_t last_count_ = 0;
    std::vector<int> cycle_;  // the scenarios of the current list cycle, in order drawn
    // Seen from every side: the scenarios drawn, counted as the program picks them, and the
    // pairs of scenario and side of the current cycle.
    int picks_ = 0;
    int pairs_count_ = 0;
    std::set<std::pair<int, trainer::Side>> pair_cycle_;
    int turn_completed_at_draw_ = -1;
    bool leaving_ = false;
    bool left_ = false;
};

}  // namespace robustness
