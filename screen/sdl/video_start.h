// Starts SDL's video on a real display: a desktop or the console, never one of SDL's
// stand-ins that draw into memory, unless the user asks for one by name.
#pragma once

#include <string>

#include "screen/screen.h"

namespace screen::sdl {

// False with `error` set to one line for the user, in the edition's language, when there is
// no display.
bool start_video(std::string& error, Edition edition = Edition::german);

}  // namespace screen::sdl
