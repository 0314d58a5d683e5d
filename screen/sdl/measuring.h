// What a benchmark may change in the window back end, decided when the program is linked:
// the program users get links measuring_off.cpp (nothing traced, only changed rows enlarged),
// the benchmarks link their own choice (bench/window), so that they measure the very code
// the program runs and the program reads no setting of theirs.
#pragma once

#include <cstdio>

namespace screen::sdl::measuring {

// Whether every present enlarges and smooths the whole picture again: the yardstick of what
// enlarging only the changed rows saves.
bool presents_in_full();

// The file the key-to-frame trace is written to (latency_trace.h), or nullptr for none;
// asked once as the window opens.
std::FILE* open_latency_trace();

}  // namespace screen::sdl::measuring
