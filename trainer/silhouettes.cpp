// The three grey silhouettes: outlines joined point to point, then filled from a seed inside.
// The narrow spikes are the masts, one pixel wide, up and down again.
#include <span>

#include "trainer/drawing.h"
#include "trainer/pictures.h"

namespace trainer {
namespace {

using screen::Point;

constexpr int grey = 8;

constexpr Point large_hull[] = {{50, 125},  {230, 125}, {235, 120}, {236, 70}, {237, 120},
                                {280, 120}, {250, 145}, {65, 145},  {50, 135}, {50, 125}};
// Open at the bottom: the hull's upper edge closes it.
constexpr Point large_deckhouse[] = {{75, 125}, {75, 115},  {90, 115},  {100, 95}, {110, 95},
                                     {111, 60}, {112, 105}, {135, 105}, {135, 125}};

constexpr Point small_hull[] = {{80, 125},  {215, 125}, {216, 80},  {217, 125},
                                {225, 120}, {230, 120}, {260, 120}, {245, 140},
                                {95, 140},  {80, 135},  {80, 125}};
constexpr Point small_deckhouse[] = {{115, 125}, {115, 118}, {120, 118}, {121, 70},
                                     {122, 118}, {130, 118}, {140, 100}, {145, 100},
                                     {147, 112}, {180, 112}, {180, 125}};

constexpr Point sailing_hull[] = {{80, 140}, {188, 140}, {260, 135}, {235, 150},
                                  {95, 150}, {80, 145},  {80, 140}};
// Starts on the hull's upper edge and crosses it again; the filled hull closes the deck below.
constexpr Point sailing_deck[] = {{120, 140}, {133, 135}, {185, 133}, {186, 55},
                                  {187, 55},  {188, 133}, {200, 133}, {240, 150}};
constexpr Point sailing_sail[] = {{184, 60}, {182, 130}, {110, 130}, {184, 60}};

}  // namespace

void silhouette_large() {
    draw_outline(large_hull, grey);
    fill_from({70, 130}, grey);
    draw_outline(large_deckhouse, grey);
    fill_from({90, 120}, grey);
}

void silhouette_small() {
    draw_outline(small_hull, grey);
    fill_from({90, 130}, grey);
    draw_outline(small_deckhouse, grey);
    fill_from({120, 120}, grey);
}

void silhouette_sailing() {
    draw_outline(sailing_hull, grey);
    fill_from({90, 145}, grey);
    draw_outline(sailing_deck, grey);
    fill_from({130, 137}, grey);
    // The sail stays an outline.
    draw_outline(sailing_sail, grey);
}

}  // namespace trainer
