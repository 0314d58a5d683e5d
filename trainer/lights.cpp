// The lamps of every light group, and the one way a lamp is drawn.
#include <span>

#include "trainer/pictures.h"

namespace trainer {
namespace {

using namespace lamp_colour;

constexpr Lamp masthead[] = {{{115, 65}, white}, {{240, 90}, white}};
constexpr Lamp side_stern[] = {{{130, 108}, green}, {{53, 123}, white}};
// Centres 8 rows apart keep two lamps of 5 rows separate: rows 83 to 87 and 91 to 95, with three
// clear between.
constexpr Lamp red_pair[] = {{{120, 85}, red}, {{120, 93}, red}};
constexpr Lamp red_top[] = {{{120, 78}, red}};
// Uses the same two centres as red_pair, so if both groups are drawn, the later one covers the
// earlier.
constexpr Lamp white_red_low[] = {{{120, 93}, red}, {{120, 85}, white}};
constexpr Lamp trawling[] = {{{220, 85}, green}, {{220, 95}, white}, {{125, 75}, white}};
constexpr Lamp fishing[] = {{{220, 85}, red}, {{220, 95}, white}, {{250, 110}, white}};
constexpr Lamp side_stern_small[] = {{{175, 113}, green}, {{84, 124}, white}};
constexpr Lamp anchor[] = {{{55, 120}, white}, {{262, 100}, white}};
constexpr Lamp pilot[] = {{{220, 83}, white}, {{220, 95}, red}};
// Six rows above the white lamp of side_stern at (53, 123): rows 115 to 119 against 121 to 125,
// one row clear.
constexpr Lamp towing[] = {{{53, 117}, yellow}};
// Sits 8 rows below and above the masthead lamp at (240, 90), so together they make an even column
// at 82, 90 and 98.
constexpr Lamp tug_three[] = {{{240, 98}, white}, {{240, 82}, white}};
constexpr Lamp tug_two[] = {{{240, 82}, white}};
constexpr Lamp sailing[] = {
    {{188, 55}, red}, {{188, 65}, green}, {{198, 132}, green}, {{82, 137}, white}};
constexpr Lamp anchor_small[] = {{{90, 118}, white}, {{250, 105}, white}};

void draw_lights(std::span<const Lamp> lamps) {
    for (const Lamp& lamp : lamps) draw_light(lamp);
}

}  // namespace

void draw_light(const Lamp& lamp) {
    // The ring comes first because its colour is what stops the fill; without it the fill would
    // run on to other pixels of that colour.
    screen::draw_circle(lamp.centre, 3, lamp.colour);
    // Bounded by its own outline only, so a lamp over the grey hull does not spill into it.
    screen::flood_fill(lamp.centre, lamp.colour, lamp.colour);
}

void lights_masthead() { draw_lights(masthead); }
void lights_side_stern() { draw_lights(side_stern); }
void lights_red_pair() { draw_lights(red_pair); }
void lights_red_top() { draw_lights(red_top); }
void lights_white_red_low() { draw_lights(white_red_low); }
void lights_trawling() { draw_lights(trawling); }
void lights_fishing() { draw_lights(fishing); }
void lights_side_stern_small() { draw_lights(side_stern_small); }
void lights_anchor() { draw_lights(anchor); }
void lights_pilot() { draw_lights(pilot); }
void lights_towing() { draw_lights(towing); }
void lights_tug_three() { draw_lights(tug_three); }
void lights_tug_two() { draw_lights(tug_two); }
void lights_sailing() { draw_lights(sailing); }
void lights_anchor_small() { draw_lights(anchor_small); }

}  // namespace trainer
