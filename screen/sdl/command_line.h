// The desktop program's options: its own, which choose how its window starts or answer a
// question about the program and end it, and those the program declares, each --NAME, which
// are only handed on.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "screen/device.h"

namespace screen::sdl {

struct CommandLine {
    enum class Action { run, help, version, refuse };
    Action action = Action::run;
    bool windowed = false;  // --window: start in a window instead of full screen
    // --lang=de|en: the edition; the program's options set, in the order of its table
    StartOptions start;
    std::string refused;  // the first argument not understood, for Action::refuse
};

CommandLine read_command_line(int argc, const char* const* argv,
                              std::span<const ProgramOption> options);

// The texts the program prints for each action but run, UTF-8, each ending in a line end, in
// the language of the edition asked for.
std::string usage_text(std::span<const ProgramOption> options, Edition edition = Edition::german);
std::string version_text();
std::string refusal_text(std::string_view argument, Edition edition = Edition::german);

}  // namespace screen::sdl
