#include "tests/window/harness/screen_reading.h"

#include <array>
#include <utility>

#include "screen/glyphs.h"
#include "screen/readback.h"
#include "screen/screen.h"
#include "screen/scripted/scripted_device.h"
#include "tests/support/run.h"

namespace window_testing {

namespace {

// The colours the program's palette gives the attributes once it has started.
const std::array<screen::Rgb, 16>& program_palette() {
    static const std::array<screen::Rgb, 16> palette = [] {
        screen::ScriptedDevice device;
        testing_support::run_trainer(device);
        return screen::current_frame().palette;
    }();
    return palette;
}

int attribute_of(screen::Rgb colour) {
    const auto& palette = program_palette();
    // The background first: attribute 9, which the trainer never draws, shows the same blue.
    for (int a = 0; a < 16; ++a) {
        if (palette[a] == colour) return a;
    }
    return -1;
}

}  // namespace

ScreenReading::ScreenReading(testing_support::Image picture) : picture_(std::move(picture)) {
    attributes_.reserve(picture_.pixels.size());
    screen::Rgb last{0, 0, 0};
    int last_attribute = attribute_of(last);
    for (const screen::Rgb& p : picture_.pixels) {
        if (!(p == last)) {
            last = p;
            last_attribute = attribute_of(p);
        }
        attributes_.push_back(static_cast<int8_t>(last_attribute));
    }
}

int ScreenReading::text_colour(int row, int column, int length) const {
    int colour = -1;
    for (int c = column; c < column + length; ++c) {
        for (int y = 0; y < screen::cell_height; ++y) {
            for (int x = 0; x < screen::cell_width; ++x) {
                const int a = attribute(screen::cell_width * (c - 1) + x,
                                        screen::cell_height * (row - 1) + y);
                if (a == 0) continue;
                if (a < 0 || (colour >= 0 && colour != a)) return -2;
                colour = a;
            }
        }
    }
    return colour;
}

bool ScreenReading::shows(int row, int column, std::string_view text, int colour) const {
    for (size_t i = 0; i < text.size(); ++i) {
        const screen::GlyphRows& glyph = screen::glyph_rows[static_cast<unsigned char>(text[i])];
        const int x0 = screen::cell_width * (column - 1 + static_cast<int>(i));
        const int y0 = screen::cell_height * (row - 1);
        for (int y = 0; y < screen::cell_height; ++y) {
            for (int x = 0; x < screen::cell_width; ++x) {
                const bool set = (glyph[y] & (0x80 >> x)) != 0;
                if (attribute(x0 + x, y0 + y) != (set ? colour : 0)) return false;
            }
        }
    }
    return true;
}

}  // namespace window_testing
