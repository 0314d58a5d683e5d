// The program as users get it: nothing measured.
#include "screen/sdl/measuring.h"

namespace screen::sdl::measuring {

bool presents_in_full() { return false; }

std::FILE* open_latency_trace() { return nullptr; }

}  // namespace screen::sdl::measuring
