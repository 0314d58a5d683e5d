// How large the window is when it is not full screen: the picture at 4:3 by a whole factor,
// as large as the desktop's usable area allows, so that it fits a small screen and is not
// tiny on a dense one.
#pragma once

namespace screen::sdl {

struct WindowSize {
    int width, height;
    bool operator==(const WindowSize&) const = default;
};

// The largest whole multiple of 640x480 inside the area, never smaller than 640x480.
WindowSize windowed_size(int usable_width, int usable_height);

// The same for the usable area of the given display; 640x480 when SDL cannot tell it.
WindowSize windowed_size_on_display(int display);

}  // namespace screen::sdl
