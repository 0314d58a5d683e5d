// For measuring how soon a key shows on screen: with KVR_TRACE_LATENCY=path in the
// environment, each line of that file holds the SDL timestamp (ms) of a key event and the
// SDL time (ms) at which the next frame had been presented. Only in the back end built for the
// latency benchmark (KVR_LATENCY_TRACE); elsewhere, and when the variable is unset, it is off.
#pragma once

#include <SDL.h>

#include <cstdio>

namespace screen::sdl {

class LatencyTrace {
public:
    void open_from_environment();
    void close();

    // A key event taken in; only the first one since the last frame is timed.
    void key_taken(Uint32 timestamp);
    bool key_pending() const { return pending_; }
    // A frame that may show the pending key's effect has been presented.
    void frame_presented();

private:
    std::FILE* file_ = nullptr;
    bool pending_ = false;
    Uint32 key_at_ = 0;
};

}  // namespace screen::sdl
