// The program enlarging and smoothing the whole picture at every present, the yardstick of a
// whole turn.
#include "screen/sdl/measuring.h"

namespace screen::sdl::measuring {

bool presents_in_full() { return true; }

std::FILE* open_latency_trace() { return nullptr; }

}  // namespace screen::sdl::measuring
