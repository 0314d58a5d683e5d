// A display connection that breaks (the X server gone) ends the program at once with exit
// code 1 and one line on stderr. Nothing may run on the way out: closing SDL's window over a
// dead connection never returns.
#pragma once

#include <string_view>

namespace screen::sdl {

// Takes over the display library's handler of a lost connection, if SDL uses that library;
// `line` (with its line end) must live as long as the program.
void leave_on_display_loss(std::string_view line);

// Before SDL starts its video: lets pass the one error that a window already closed earns,
// an event sent to it. SDL wakes its own wait by sending an event to the program's window
// over a second connection; a key that ends the program can bring such a wakeup that the
// server takes only after the window has gone, and the display library's own handler would
// end the program with exit code 1 when SDL closes that connection. Every other error goes
// to that handler as before. SDL hands the handler it found at its start back on its way
// out, so this one is set first, and keeps the errors read while SDL closes.
void pass_over_errors_of_closed_windows();

}  // namespace screen::sdl
