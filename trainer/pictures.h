// The light pictures: lamps, the fifteen light groups and the three grey silhouettes. The
// vessel is seen from starboard, bow to the right; everything lies inside the picture field.
#pragma once

#include "screen/screen.h"

namespace trainer {

// The colours of lamps.
namespace lamp_colour {
constexpr int white = 15;
constexpr int red = 12;
constexpr int green = 10;
constexpr int yellow = 14;
}  // namespace lamp_colour

struct Lamp {
    screen::Point centre;
    int colour;
};

// One lamp: a solid disc, 7 pixels wide and 5 high.
void draw_light(const Lamp& lamp);

// Light groups; each draws its lamps in a fixed order.
void lights_masthead();
void lights_side_stern();
void lights_red_pair();
void lights_red_top();
void lights_white_red_low();
void lights_trawling();
void lights_fishing();
void lights_side_stern_small();
void lights_anchor();
void lights_pilot();
void lights_towing();
void lights_tug_three();
void lights_tug_two();
void lights_sailing();
void lights_anchor_small();

// Silhouettes in dark grey; the lamps are drawn over them.
void silhouette_large();
void silhouette_small();
void silhouette_sailing();

}  // namespace trainer
