#include "tests/window/harness/screen_reading.h"

#include <array>
#include <cstdint>
#include <utility>

#include "screen/readback.h"
#include "screen/screen.h"
#include "screen/scripted/scripted_device.h"
#include "tests/support/run.h"
#include "trainer/trainer.h"

namespace window_testing {

namespace {

// The colours the program's palette gives the attributes once start-up has set it.
const std::array<screen::Rgb, 16>& program_palette() {
    static const std::array<screen::Rgb, 16> palette = [] {
        screen::ScriptedDevice device;
        testing_support::run_on(device, trainer::start_up);
        return screen::current_frame().palette;
    }();
    return palette;
}

uint8_t attribute_of(screen::Rgb colour) {
    const auto& palette = program_palette();
    // The background first: attribute 9, which the trainer never draws, shows the same blue.
    for (uint8_t a = 0; a < 16; ++a) {
        if (palette[a] == colour) return a;
    }
    return testing_support::ScreenView::no_attribute;
}

}  // namespace

ScreenReading::ScreenReading(testing_support::Image picture) : picture_(std::move(picture)) {
    attributes_.reserve(picture_.pixels.size());
    screen::Rgb last{0, 0, 0};
    uint8_t last_attribute = attribute_of(last);
    for (const screen::Rgb& p : picture_.pixels) {
        if (!(p == last)) {
            last = p;
            last_attribute = attribute_of(p);
        }
        attributes_.push_back(last_attribute);
    }
}

}  // namespace window_testing
