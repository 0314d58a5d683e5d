// The program's options, as the platform offers them: each a row of one table with its name,
// what it does (the hooks it chooses for the mode) and its words in every edition.
#pragma once

#include <span>

#include "screen/screen.h"

namespace trainer {

// The table as the platform reads it at start, before it opens anything.
std::span<const screen::ProgramOption> program_options();

}  // namespace trainer
