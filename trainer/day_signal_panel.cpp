// The panel of the eight day-signal shapes below the picture, dark grey on light grey.
#include <initializer_list>

#include "screen/screen.h"
#include "trainer/trainer.h"

namespace trainer {
namespace {

using screen::Point;

constexpr int panel_colour = 7;
constexpr int frame_colour = 11;
constexpr int shape_colour = 8;

void fill_from(Point seed) { screen::flood_fill(seed, shape_colour, shape_colour); }

void ball(Point centre) {
    screen::draw_circle(centre, 6, shape_colour);
    fill_from(centre);
}

void polyline(std::initializer_list<Point> points) {
    const Point* p = points.begin();
    screen::draw_line(p[0], p[1], shape_colour);
    for (size_t i = 2; i < points.size(); ++i) screen::draw_line_to(p[i], shape_colour);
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
    polyline({{140, 191}, {133, 203}, {140, 215}, {147, 203}, {140, 191}});
    fill_from({140, 203});

    // Cylinder, seen from the side.
    path_from({164, 192}, "r12d22l12u22");
    fill_from({170, 200});

    // Ball, diamond, ball.
    ball({205, 190});
    ball({205, 220});
    path_from({205, 198}, "f7g7h7e7");
    fill_from({205, 205});

    // Two cones, points together: two triangles meeting at a point, each filled on its own.
    polyline({{230, 192}, {244, 192}, {230, 214}, {244, 214}, {230, 192}});
    fill_from({235, 195});
    fill_from({235, 210});

    // Two cones points together, a plus sign and a cone point up.
    polyline({{258, 194}, {268, 194}, {258, 212}, {268, 212}, {258, 194}});
    fill_from({265, 198});
    fill_from({265, 209});
    polyline({{275, 212}, {285, 212}, {280, 204}, {275, 212}});
    fill_from({280, 208});
    path_from({272, 206}, "nu2nd2l2r4");
}

}  // namespace trainer
