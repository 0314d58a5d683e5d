// The CPU of one whole turn of one and the same scenario, played by two builds of the program
// in virtual X servers, so that both do the same work: every program is first driven to the
// vessel question of that scenario by the key a (all at the same time, nothing counted), then
// the turns are played one after the other, the two builds alternating, each counted from its
// vessel question to its next-vessel prompt with the answers typed at once.
#pragma once

#include <sys/types.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/window/wakeup_counter.h"
#include "tests/window/harness/trainer_window.h"

namespace turn_cpu {

struct TurnFigures {
    std::vector<double> program_seconds;  // one a turn, in the order they were played
    std::vector<double> yardstick_seconds;
};

// The CPU time of all the threads of a process so far, ended ones included, to the
// nanosecond; throws std::runtime_error when it cannot be read.
double process_cpu_seconds(pid_t pid);

// A program to play, with what its environment adds or takes away (nullopt: unset).
struct Build {
    std::string binary;
    std::map<std::string, std::optional<std::string>> environment;
    std::vector<std::string> arguments = {};
};

// One program in an X server of its own, on its way to the vessel question of the scenario:
// step() looks at its window once and presses what takes it on, until ready().
class Player {
public:
    // Throws std::runtime_error without an X server or a window.
    Player(Build build, int scenario);

    bool ready() const { return ready_; }
    void step();
    // Answers the turn right, all keys at once; the CPU it took, up to its next-vessel prompt.
    double play_turn();

    window_testing::XServer& server() { return server_; }
    window_testing::TrainerWindow& trainer() { return *trainer_; }
    // The context switches of the program's process so far, all its threads.
    long wakeups() const { return counter_->count(); }

private:
    void start();
    // Each screen of the way shows once, so a key pressed at it must not be pressed again
    // while the program has not taken it yet.
    void press_once(const std::string& screen, const char* key);

    Build build_;
    int scenario_;
    window_testing::XServer server_;
    std::unique_ptr<wakeups::Counter> counter_;
    std::unique_ptr<window_testing::TrainerWindow> trainer_;
    std::string done_;  // the screen last pressed at
    bool ready_ = false;
};

// Steps every player until all are ready; throws std::runtime_error if one is not there
// within `seconds`.
void drive_all(const std::vector<Player*>& players, int scenario, double seconds);

// `pairs` turns of each build; throws std::runtime_error when a program never gets there.
TurnFigures measure_turns(const Build& program, const Build& yardstick, int pairs, int scenario);

}  // namespace turn_cpu
