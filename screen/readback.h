// A read-only look at the services' state, for back ends and tests. The trainer never uses it.
#pragma once

#include <cstdint>

#include "screen/device.h"

namespace screen {

// The attribute of a pixel (0 to 15); 0 outside the screen.
int pixel_attribute(int x, int y);
// The attributes of all pixels, row by row.
const uint8_t* attributes();
// The current frame: attributes and the colours the palette gives them now.
Frame current_frame();
// The colour of a 6-bit palette value.
Rgb palette_value_rgb(int value);

// How many pixels drawing operations would have set outside the screen, where they are
// clipped, since the program started: a running count, to compare before and after.
int64_t off_screen_pixels();

struct Cursor {
    int row;
    int column;  // 81: a wrap is pending
};
Cursor text_cursor();
Point last_point();
int drawing_colour();
int foreground();

}  // namespace screen
