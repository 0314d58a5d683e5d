// The check of drawing calls sees the program's own calls and tells those that reach outside
// the screen from those that do not.
#include "tests/robustness/drawing_bounds.h"

#include <gtest/gtest.h>

#include "screen/screen.h"
#include "screen/scripted/scripted_device.h"
#include "tests/support/run.h"
#include "trainer/trainer.h"

namespace {

using screen::LineKind;

TEST(DrawingBounds, SeesTheProgramsCalls) {
    screen::ScriptedDevice device;
    const long before = robustness::drawing_calls_seen();
    testing_support::run_trainer(device);  // the title screen, up to its continue bar
    EXPECT_GT(robustness::drawing_calls_seen(), before + 20);
    EXPECT_TRUE(robustness::take_drawing_faults().empty());
}

TEST(DrawingBounds, NotesCallsThatReachOutside) {
    screen::ScriptedDevice device;
    testing_support::run_on(device, [] {
        screen::set_graphics_mode(9);
        robustness::take_drawing_faults();
        screen::draw_line({0, 0}, {639, 349}, 15, LineKind::filled_box);
        screen::set_pixel({272, 206}, 8);
        screen::draw_path("nu2nd2l2r4");
        screen::draw_circle({3, 100}, 3, 15);
        EXPECT_TRUE(robustness::take_drawing_faults().empty());

        screen::draw_line({600, 10}, {640, 10}, 15);
        screen::draw_line_to({10, -1}, 15, LineKind::box);
        screen::draw_circle({2, 100}, 3, 15);
        screen::flood_fill({-1, 5}, 15);
        screen::set_pixel({0, 350}, 15);
        screen::set_pixel({10, 10}, 15);
        screen::draw_path("r5 nu20 d2");
        EXPECT_EQ(robustness::take_drawing_faults().size(), 6u);
    });
}

}  // namespace
