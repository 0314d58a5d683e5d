/*
 * Joins points into outlines, at least two points each, and floods shapes up to their own colour.
 */
#include "trainer/drawing.h"

namespace trainer {

void draw_outline(std::span<const screen::Point> points, int colour) {
    screen::draw_line(points[0], points[1], colour);
    for (const screen::Point& p : points.subspan(2)) screen::draw_line_to(p, colour);
}

void fill_from(screen::Point seed, int colour) { screen::flood_fill(seed, colour, colour); }

}  // namespace trainer
