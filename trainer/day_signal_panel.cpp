// The panel of the eight day-signal shapes below the picture, dark grey on light grey.
#include "screen/screen.h"
#include "trainer/drawing.h"
#include "trainer/trainer.h"

namespace trainer {
namespace {

using screen::Point;

constexpr int panel_colour = 7;
constexpr int frame_colour = 11;
constexpr int shape_colour = 8;

constexpr Point diamond[] = {{140, 191}, {133, 203}, {140, 215}, {147, 203}, {140, 191}};
constexpr Point cones[] = {{230, 192}, {244, 192}, {230, 214}, {244, 214}, {230, 192}};
constexpr Point small_cones[] = {{258, 194}, {268, 194}, {258, 212}, {268, 212}, {258, 194}};
constexpr Point cone_up[] = {{275, 212}, {285, 212}, {280, 204}, {275, 212}};

void ball(Point centre) {
    screen::draw_circle(centre, 6, shape_colour);
    fill_from(centre, shape_colour);
}

// A path drawn from a point, in the shape colour that the point sets.
void path_from(Point start, const char* path) {
    screen::set_pixel(start, shape_colour);
    screen::draw_path(path);
}

}  // namespace

void draw_day_signal_panel() {
    screen::draw_line({20, 180}, {300, 232}, panel_colour, screen::LineKind::filled_box);
    screen::draw_line({20, 180}, {300, 232}, frame_colour, screen::LineKind::box);

    ball({43, 190});

    ball({75, 205});
    ball({75, 190});

    ball({107, 190});
    ball({107, 205});
    ball({107, 220});

    // Diamond.
    draw_outline(diamond, shape_colour);
    fill_from({140, 203}, shape_colour);

    // Cylinder, seen from the side.
    path_from({164, 192}, "r12d22l12u22");
    fill_from({170, 200}, shape_colour);

    // Ball, diamond, ball.
    ball({205, 190});
    ball({205, 220});
    path_from({205, 198}, "f7g7h7e7");
    fill_from({205, 205}, shape_colour);

    // Two cones, points together: two triangles meeting at a point, each filled on its own.
    draw_outline(cones, shape_colour);
    fill_from({235, 195}, shape_colour);
    fill_from({235, 210}, shape_colour);

    // Two cones points together, a plus sign and a cone point up.
    draw_outline(small_cones, shape_colour);
    fill_from({265, 198}, shape_colour);
    fill_from({265, 209}, shape_colour);
    draw_outline(cone_up, shape_colour);
    fill_from({280, 208}, shape_colour);
    path_from({272, 206}, "nu2nd2l2r4");
}

}  // namespace trainer
