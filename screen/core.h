// State shared by the screen services' own files; not for the trainer.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "screen/device.h"

namespace screen::core {

struct GraphicsState {
    std::array<uint8_t, screen_width * screen_height> pixels{};
    std::array<uint8_t, 16> palette{};  // 6-bit colour values
    int foreground = 15;
    Point last_point{320, 175};
    int drawing_colour = 15;
    bool changed = true;  // something differs from the last presented frame
};

struct TextState {
    int row = 1;
    int column = 1;  // 81: a wrap is pending
};

GraphicsState& graphics();
TextState& text();
Device& device();

// A service called outside its range: the run-time error, which ends the program.
[[noreturn]] void illegal_call();

// Presents the frame if anything changed since the last present.
void present_if_changed();

// The program did more than read the clock: the readings that follow are no poll yet.
void clock_not_polled();

// Waits, with the clock, until the sounding tone (if any) has ended.
void wait_for_tone();
// When the sounding tone ends, by the device's monotonic seconds; already past if none sounds.
double tone_ends_at();
// Ends a signal that may still sound; does nothing if none was played.
void stop_signal_if_any();

// Reset to the state at program start; called when a device is installed.
void reset_graphics();
void reset_text();
void reset_keyboard();
void reset_sound();
void reset_random();

// The pixels drawing operations would have set outside the screen, where they are clipped:
// a running count that nothing resets, so a look at it compares two readings.
inline int64_t off_screen_pixels = 0;

// Sets one pixel if it lies on the screen, and counts it if not.
inline void plot(int x, int y, int colour) {
    if (x >= 0 && x < screen_width && y >= 0 && y < screen_height) {
        graphics().pixels[static_cast<size_t>(y) * screen_width + x] = static_cast<uint8_t>(colour);
    } else {
        ++off_screen_pixels;
    }
}

void paint_cell(int row, int column, uint8_t code, int colour);

// A number's magnitude as the text grid prints it: seven significant digits at most, in
// exponent form outside 1E-4 to 1E+7, a value below 1 without its leading zero (".5").
std::string number_digits(float magnitude);
void scroll_text_window();

}  // namespace screen::core
