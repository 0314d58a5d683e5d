// The day-signal panel: every shape where it belongs, no fill leaking out of its outline.
#include <gtest/gtest.h>

#include "screen/readback.h"
#include "screen/screen.h"
#include "tests/support/run.h"
#include "trainer/trainer.h"

namespace {

using screen::pixel_attribute;

// The panel drawn over a screen painted in colour 5, so that anything left over shows.
void draw_panel_over_colour_5() {
    screen::ScriptedDevice device;
    testing_support::run_on(device, [] {
        trainer::start_up();
        screen::draw_line({0, 150}, {400, 260}, 5, screen::LineKind::filled_box);
        trainer::draw_day_signal_panel();
    });
}

TEST(DaySignalPanel, CoversItsRectangleAndLeaksNowhere) {
    draw_panel_over_colour_5();
    for (int y = 150; y <= 260; ++y) {
        for (int x = 0; x <= 400; ++x) {
            const int a = pixel_attribute(x, y);
            const bool inside = x > 20 && x < 300 && y > 180 && y < 232;
            const bool frame = !inside && x >= 20 && x <= 300 && y >= 180 && y <= 232;
            if (inside) {
                ASSERT_TRUE(a == 7 || a == 8) << x << "," << y << ": " << a;
            } else if (frame) {
                ASSERT_EQ(a, 11) << x << "," << y;
            } else {
                ASSERT_EQ(a, 5) << x << "," << y;
            }
        }
    }
}

TEST(DaySignalPanel, ShapesStandApartAndAreFilled) {
    draw_panel_over_colour_5();
    // A ball is 13 pixels wide and 9 high.
    for (int x = 37; x <= 49; ++x) EXPECT_EQ(pixel_attribute(x, 190), 8) << x;
    EXPECT_EQ(pixel_attribute(36, 190), 7);
    EXPECT_EQ(pixel_attribute(50, 190), 7);
    for (int y = 186; y <= 194; ++y) EXPECT_EQ(pixel_attribute(43, y), 8) << y;
    EXPECT_EQ(pixel_attribute(43, 185), 7);
    EXPECT_EQ(pixel_attribute(43, 195), 7);
    // The balls of shapes 2 and 3, 15 pixels apart, do not touch.
    for (int x : {75, 107}) {
        for (int y : {197, 198, 212, 213}) {
            if (x == 75 && y > 210) continue;
            EXPECT_EQ(pixel_attribute(x, y), 7) << x << "," << y;
        }
    }
    // Filled from their seeds: diamond, cylinder, the diamond between two balls, both
    // triangles of each pair of cones, the single cone.
    for (screen::Point p : {screen::Point{140, 203},
                            {170, 200},
                            {205, 205},
                            {237, 196},
                            {237, 210},
                            {263, 198},
                            {263, 209},
                            {280, 208}}) {
        EXPECT_EQ(pixel_attribute(p.x, p.y), 8) << p.x << "," << p.y;
    }
    // Between the cones' triangles at the sides, the panel shows.
    EXPECT_EQ(pixel_attribute(231, 203), 7);
    EXPECT_EQ(pixel_attribute(243, 203), 7);
    // The plus sign.
    for (screen::Point p : {screen::Point{272, 204}, {272, 208}, {270, 206}, {274, 206}}) {
        EXPECT_EQ(pixel_attribute(p.x, p.y), 8) << p.x << "," << p.y;
    }
    EXPECT_EQ(pixel_attribute(271, 205), 7);
}

}  // namespace
