// The program with the key-to-frame trace: KVR_TRACE_LATENCY=path names the file, written
// anew at each start; unset, nothing is traced.
#include <cstdlib>

#include "screen/sdl/measuring.h"

namespace screen::sdl::measuring {

bool presents_in_full() { return false; }

std::FILE* open_latency_trace() {
    const char* path = std::getenv("KVR_TRACE_LATENCY");
    return path && *path ? std::fopen(path, "w") : nullptr;
}

}  // namespace screen::sdl::measuring
