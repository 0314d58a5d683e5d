// A display connection that breaks (the X server gone) ends the program at once with exit
// code 1 and one line on stderr. Nothing may run on the way out: closing SDL's window over a
// dead connection never returns.
#pragma once

namespace screen::sdl {

// Takes over the display library's handler of a lost connection, if SDL uses that library.
void leave_on_display_loss();

}  // namespace screen::sdl
