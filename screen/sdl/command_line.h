// The desktop program's options. The trainer itself takes no command line; these only choose
// how its window starts, or answer a question about the program and end it.
#pragma once

#include <string>
#include <string_view>

#include "screen/screen.h"

namespace screen::sdl {

struct CommandLine {
    enum class Action { run, help, version, refuse };
    Action action = Action::run;
    bool windowed = false;  // --window: start in a window instead of full screen
    // --lang=de|en: the edition; --practice, --reset-progress: practice mode
    StartOptions start;
    std::string refused;  // the first argument not understood, for Action::refuse
};

CommandLine read_command_line(int argc, const char* const* argv);

// The texts the program prints for each action but run, UTF-8, each ending in a line end, in
// the language of the edition asked for.
std::string usage_text(Edition edition = Edition::german);
std::string version_text();
std::string refusal_text(std::string_view argument, Edition edition = Edition::german);

}  // namespace screen::sdl
