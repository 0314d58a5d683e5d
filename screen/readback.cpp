// The read-only look at the services' state.
#include "screen/readback.h"

#include "screen/core.h"

namespace screen {

// Each component has two bits, the high one worth 170 and the low one 85, with blue in bits 0 and
// 3. Value 20 sets bits 2 and 4, giving red 170, green 85, blue 0.
Rgb palette_value_rgb(int value) {
    auto component = [value](int high_bit, int low_bit) {
        return static_cast<uint8_t>(170 * ((value >> high_bit) & 1) +
                                    85 * ((value >> low_bit) & 1));
    };
    return {component(2, 5), component(1, 4), component(0, 3)};
}

Frame current_frame() {
    const core::GraphicsState& g = core::graphics();
    Frame frame{g.pixels.data(), {}};
    // Attributes are resolved through the palette as it stands at this call.
    for (int i = 0; i < 16; ++i) frame.palette[i] = palette_value_rgb(g.palette[i]);
    return frame;
}

int pixel_attribute(int x, int y) {
    if (x < 0 || x >= screen_width || y < 0 || y >= screen_height) return 0;
    // The bounds check above keeps this index inside the row and the screen.
    return core::graphics().pixels[static_cast<size_t>(y) * screen_width + x];
}

// Points into the live state, so later drawing shows through it.
const uint8_t* attributes() { return core::graphics().pixels.data(); }

int64_t off_screen_pixels() { return core::off_screen_pixels; }

Cursor text_cursor() { return {core::text().row, core::text().column}; }
Point last_point() { return core::graphics().last_point; }
int drawing_colour() { return core::graphics().drawing_colour; }
int foreground() { return core::graphics().foreground; }

}  // namespace screen
