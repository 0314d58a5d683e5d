// Without a sound card, the sound library that SDL loads writes its failed probes to stderr:
// noise for the user, and a write into whatever descriptor 2 is. Its error messages are
// switched off before SDL loads it; a missing device shows in that the program is silent.
#pragma once

namespace screen::sdl {

void quiet_sound_library();

}  // namespace screen::sdl
