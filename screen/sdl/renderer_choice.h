// The renderer the window gets: the first SDL offers (OpenGL where there is one), except
// that an OpenGL emulated on the processor gives way to SDL's own software renderer, which
// draws the same picture for a fraction of the work and memory. SDL_RENDER_DRIVER, when
// set, decides alone.
#pragma once

#include <sys/types.h>

#include <string_view>

namespace screen::sdl {

// Whether the user asked for SDL's software renderer by name.
bool asks_for_software_renderer();

// Whether an OpenGL of this name (its GL_RENDERER string) draws on the processor.
bool is_emulated_opengl(std::string_view renderer_name);

// Finds out what OpenGL the display has in a short-lived process of its own, so that an
// emulated one's threads and libraries never enter the program; the program meanwhile
// goes on starting.
class OpenGlLook {
public:
    // Starts the look, unless the user named a renderer. Before SDL's video starts: the
    // look opens a display connection of its own.
    void start();
    // Waits for the answer, for a second at most; false without one.
    bool emulated();

private:
    pid_t child_ = -1;
    int answer_ = -1;
};

// Makes SDL take its software renderer for the window from now on.
void choose_software_renderer();

}  // namespace screen::sdl
