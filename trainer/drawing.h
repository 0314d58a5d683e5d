// The drawing steps the title picture, the silhouettes and the day-signal panel share.
#pragma once

#include <span>

#include "screen/screen.h"

namespace trainer {

// A solid outline from the first point through all the others, in order.
void draw_outline(std::span<const screen::Point> points, int colour);

// Fills from the seed up to the nearest pixels of the fill colour itself, so a shape drawn
// over another keeps to its own outline.
void fill_from(screen::Point seed, int colour);

}  // namespace trainer
