/*
 * With a file open, key_taken holds one timestamp until frame_presented writes it beside the
 * current time; without one, both do nothing.
 */
#include "screen/sdl/latency_trace.h"

#include "screen/sdl/measuring.h"

namespace screen::sdl {

void LatencyTrace::open() { file_ = measuring::open_latency_trace(); }

void LatencyTrace::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    pending_ = false;
}

void LatencyTrace::key_taken(Uint32 timestamp) {
    if (!file_ || pending_) return;
    pending_ = true;
    key_at_ = timestamp;
}

void LatencyTrace::frame_presented() {
    // A key is pending only while a file is open, so file_ needs no check.
    if (!pending_) return;
    std::fprintf(file_, "%u %llu\n", static_cast<unsigned>(key_at_),
                 static_cast<unsigned long long>(SDL_GetTicks64()));
    std::fflush(file_);
    pending_ = false;
}

}  // namespace screen::sdl
