// SIGTERM, SIGINT and SIGHUP (a closed terminal) end the program, whatever it is doing.
// The main thread is told first, so that it ends the normal way with the display restored
// and the sound stopped; if it does not manage that within a short grace time, because SDL
// or the display connection blocks or spins, the process ends anyway, with exit code 0.
#pragma once

namespace screen::sdl {

// Installs the handlers and the thread that watches them; before SDL starts, which then
// leaves these signals alone.
void watch_end_signals();

// Whether one of the signals came.
bool end_requested();

// Whether the watcher may still wake the main thread through SDL's event queue: true from
// SDL's start, false before it is shut down.
void set_sdl_running(bool running);

}  // namespace screen::sdl
