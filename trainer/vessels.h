// Every scenario's vessel as data: her lamps, each with its colour, its kind and its place on
// board. A view from any bearing follows from the arcs in which each kind of light is seen.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "trainer/pictures.h"
#include "trainer/sides.h"
#include "trainer/state.h"

namespace trainer {

enum class LampKind {
    masthead,
    starboard_sidelight,
    port_sidelight,
    sternlight,
    towing,
    all_round
};

// Places are in the pictures' pixels: along the hull (forward of midships), across it (to
// starboard) and up (above the keel).
struct VesselLamp {
    int colour;
    LampKind kind;
    int along;
    int across;
    int height;
};

struct Vessel {
    std::span<const VesselLamp> lamps;
    int keel_row;  // the screen row of the keel in every view
    // Seen side on, her lights tell bow from stern by rule: two masthead lights (the forward
    // one lower), a trawler's masthead light abaft her green, anchor lights (the forward one
    // higher). Without, a view from one side is the mirror of the view from the other.
    // Said here, not worked out from the lamps: anchor lights are all-round whites like a
    // fishing vessel's white and the light towards her gear, which tells nothing of her bow,
    // so only the rule that sets the lights knows which of them tell it.
    bool bow_told_side_on;
};

// The vessel of a scenario 1 to scenario_count.
const Vessel& scenario_vessel(int scenario);

// Whether a light of this kind is seen from the bearing; the arcs' edges belong to them.
bool seen_from(LampKind kind, double bearing);

struct ViewLamp {
    Lamp lamp;  // on the screen
    LampKind kind;
};

// The lamps seen from a bearing, where they show in the picture field, farthest first.
struct VesselView {
    static constexpr std::size_t capacity = 10;
    std::array<ViewLamp, capacity> lamps{};
    std::size_t count = 0;
    std::span<const ViewLamp> shown() const& { return {lamps.data(), count}; }
    // The lamps live in the view: a span of a view about to end would point at nothing.
    std::span<const ViewLamp> shown() const&& = delete;
};
VesselView view_of(const Vessel& vessel, double bearing);

// The sine and cosine of a bearing in degrees, exact at the four sides.
struct Turn {
    double sine, cosine;
};
Turn turn_of(double bearing);

// Draws the view into the picture field: lamps only, as at night.
void draw_vessel_view(const Vessel& vessel, double bearing);

}  // namespace trainer
