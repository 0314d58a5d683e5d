// For measuring how soon a key shows on screen: each line of the trace file holds the SDL
// timestamp (ms) of a key event and the SDL time (ms) at which the next frame had been
// presented. Only the latency benchmark's build opens a file (measuring.h); elsewhere it is off.
#pragma once

#include <SDL.h>

#include <cstdio>

namespace screen::sdl {

class LatencyTrace {
public:
    void open();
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
