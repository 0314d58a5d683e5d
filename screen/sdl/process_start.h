// What the process needs before it opens anything: the three standard streams open, and
// writes to a closed pipe reported as errors instead of killing the program.
#pragma once

namespace screen::sdl {

// Opens /dev/null on any of descriptors 0, 1 and 2 that is closed, so that no file or
// connection opened later takes its place, and ignores SIGPIPE.
void prepare_process();

}  // namespace screen::sdl
