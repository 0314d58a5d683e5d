// A display connection that breaks (the X server gone) ends the program at once with exit
// code 1 and one line on stderr. Nothing may run on the way out: closing SDL's window over a
// dead connection never returns.
#pragma once

#include <string_view>

namespace screen::sdl {

// Takes over the display library's handler of a lost connection, if SDL uses that library;
// `line` (with its line end) must live as long as the program.
void leave_on_display_loss(std::string_view line);

}  // namespace screen::sdl
