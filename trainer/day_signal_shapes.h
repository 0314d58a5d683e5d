// The eight day-signal shapes of the panel as data: the parts each is made of, top to bottom,
// how the panel draws each part, and the names the choices give them. The panel's drawing and
// the day-signal choices both read this one table.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "screen/screen.h"

namespace trainer {

enum class ShapePart : uint8_t { ball, diamond, cylinder, cones_points_together, cone_point_up };

// How the panel draws a part, in the shape colour: a ball (circle of radius 6 filled from its
// centre); a closed polyline; or a path from a point that a set pixel starts. Each outline is
// filled from its seeds.
struct PartDrawing {
    enum class Kind : uint8_t { ball, outline, path } kind;
    std::span<const screen::Point> points;  // the ball's centre, the polyline, the path's start
    const char* path;                       // for a path
    std::span<const screen::Point> seeds;
};

struct ShapePiece {
    ShapePart part;
    PartDrawing drawing;
};

struct DaySignalShape {
    // Top to bottom; from `beside_from` on, the pieces stand beside those before them.
    std::span<const ShapePiece> pieces;
    size_t beside_from;
    // What the panel draws between the two groups (the plus sign), when there are two.
    PartDrawing joiner;
};

// Shapes 1 to 8, the values of the day_signal field of the answer key, at index k - 1.
std::span<const DaySignalShape> day_signal_shapes();

// Shape k's parts as the choices name them: "ball", "diamond", "cylinder", "cones" (two cones
// points together), "cone-up"; "+" between two groups that stand side by side.
std::vector<std::string> shape_part_names(int k);
// Shape k in the words of the texts in use, e.g. "Ball über Rhombus über Ball".
std::string shape_words(int k);

}  // namespace trainer
