// The CPU of one whole turn of one and the same scenario, played by two builds of the program
// in virtual X servers, so that both do the same work: every program is first driven to the
// vessel question of that scenario by the key a (all at the same time, nothing counted), then
// the turns are played one after the other, the two builds alternating, each counted from its
// vessel question to its next-vessel prompt with the answers typed at once.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace turn_cpu {

struct TurnFigures {
    std::vector<double> program_seconds;  // one a turn, in the order they were played
    std::vector<double> yardstick_seconds;
};

// The CPU time of all the threads of a process so far, ended ones included, to the
// nanosecond; throws std::runtime_error when it cannot be read.
double process_cpu_seconds(pid_t pid);

// `pairs` turns of each binary; throws std::runtime_error when a program never gets there.
TurnFigures measure_turns(const std::string& program, const std::string& yardstick, int pairs,
                          int scenario);

}  // namespace turn_cpu
