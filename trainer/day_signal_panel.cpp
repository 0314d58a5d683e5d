// The panel of the eight day-signal shapes below the picture, dark grey on light grey, drawn
// from the table of the shapes.
#include "screen/screen.h"
#include "trainer/day_signal_shapes.h"
#include "trainer/drawing.h"
#include "trainer/trainer.h"

namespace trainer {
namespace {

constexpr int panel_colour = 7;
constexpr int frame_colour = 11;
constexpr int shape_colour = 8;

void draw_part(const PartDrawing& part) {
    switch (part.kind) {
        case PartDrawing::Kind::ball:
            screen::draw_circle(part.points[0], 6, shape_colour);
            fill_from(part.points[0], shape_colour);
            return;
        case PartDrawing::Kind::outline:
            draw_outline(part.points, shape_colour);
            break;
        case PartDrawing::Kind::path:
            // The path starts at the point and takes the shape colour that the point sets.
            screen::set_pixel(part.points[0], shape_colour);
            screen::draw_path(part.path);
            break;
    }
    for (const screen::Point seed : part.seeds) fill_from(seed, shape_colour);
}

}  // namespace

void draw_day_signal_panel() {
    screen::draw_line({20, 180}, {300, 232}, panel_colour, screen::LineKind::filled_box);
    screen::draw_line({20, 180}, {300, 232}, frame_colour, screen::LineKind::box);
    for (const DaySignalShape& shape : day_signal_shapes()) {
        for (const ShapePiece& piece : shape.pieces) draw_part(piece.drawing);
        if (!shape.joiner.points.empty()) draw_part(shape.joiner);
    }
}

}  // namespace trainer
