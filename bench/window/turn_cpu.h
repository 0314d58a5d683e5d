// The CPU of one whole turn of one and the same scenario, played by two builds of the program
// in virtual X servers, so that both do the same work: every program is first driven to the
// vessel question of that scenario by the key a (all at the same time, nothing counted), then
// the turns are played one after the other, the two builds alternating, each counted from its
// vessel question to its next-vessel prompt with the answers typed at once.
#pragma once

#include <sys/types.h>

#include <map>
#include <optional>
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

// A program to play, with what its environment adds or takes away (nullopt: unset).
struct Build {
    std::string binary;
    std::map<std::string, std::optional<std::string>> environment;
};

// `pairs` turns of each build; throws std::runtime_error when a program never gets there.
TurnFigures measure_turns(const Build& program, const Build& yardstick, int pairs, int scenario);

}  // namespace turn_cpu
