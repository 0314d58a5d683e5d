// The vessels of the 18 scenarios, lamp by lamp, placed where the light pictures draw them
// (seen from starboard, bow to the right), and their views from any bearing.
#include "trainer/vessels.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace trainer {
namespace {

using namespace lamp_colour;

// A hull as its silhouette draws it: the column of midships, the keel's row and half the beam,
// where the sidelights stand.
struct Hull {
    int midships;
    int keel;
    int half_beam;
};
constexpr Hull large{165, 145, 20};
constexpr Hull small{170, 140, 14};
constexpr Hull sailing{170, 150, 12};

using K = LampKind;

// A lamp where the light picture draws it, `across` to starboard of the centreline.
constexpr VesselLamp at(const Hull& hull, K kind, int colour, int x, int y, int across = 0) {
    return {colour, kind, x - hull.midships, across, hull.keel - y};
}
constexpr VesselLamp starboard_light(const Hull& hull, int x, int y) {
    return at(hull, K::starboard_sidelight, green, x, y, hull.half_beam);
}
constexpr VesselLamp port_light(const Hull& hull, int x, int y) {
    return at(hull, K::port_sidelight, red, x, y, -hull.half_beam);
}

// Seen from ahead, the forward masthead light of the vessels with a column of all-round lights
// amidships would touch those lights; all-round lights go where they are best seen, so the
// column of these vessels stands this far to port of the centreline.
constexpr int column_to_port = -12;

// The lamps of several groups in one table.
template <std::size_t... n>
constexpr auto join(const std::array<VesselLamp, n>&... groups) {
    std::array<VesselLamp, (n + ...)> all{};
    auto next = all.begin();
    ((next = std::copy(groups.begin(), groups.end(), next)), ...);
    return all;
}

constexpr std::array large_sides_stern{starboard_light(large, 130, 108),
                                       port_light(large, 130, 108),
                                       at(large, K::sternlight, white, 53, 123)};
// A large power-driven vessel under way: the after masthead light the higher.
constexpr auto large_under_way =
    join(std::array{at(large, K::masthead, white, 115, 65), at(large, K::masthead, white, 240, 90)},
         large_sides_stern);
constexpr std::array small_sides_stern{starboard_light(small, 175, 113),
                                       port_light(small, 175, 113),
                                       at(small, K::sternlight, white, 84, 124)};
constexpr std::array red_pair{at(large, K::all_round, red, 120, 85),
                              at(large, K::all_round, red, 120, 93)};
// Red, white, red in a vertical line.
constexpr std::array restricted_column{at(large, K::all_round, red, 120, 78, column_to_port),
                                       at(large, K::all_round, white, 120, 85, column_to_port),
                                       at(large, K::all_round, red, 120, 93, column_to_port)};
constexpr std::array three_reds{at(large, K::all_round, red, 120, 78, column_to_port),
                                at(large, K::all_round, red, 120, 85, column_to_port),
                                at(large, K::all_round, red, 120, 93, column_to_port)};
// The forward one higher.
constexpr std::array large_anchor{at(large, K::all_round, white, 55, 120),
                                  at(large, K::all_round, white, 262, 100)};
constexpr std::array small_anchor{at(small, K::all_round, white, 90, 118),
                                  at(small, K::all_round, white, 250, 105)};
// White over red at the masthead.
constexpr std::array pilot{at(small, K::all_round, white, 220, 83),
                           at(small, K::all_round, red, 220, 95)};
// Green over white, and a masthead light abaft and higher.
constexpr std::array trawling{at(small, K::all_round, green, 220, 85),
                              at(small, K::all_round, white, 220, 95),
                              at(small, K::masthead, white, 125, 75)};
// Red over white, and the all-round white towards the outlying gear below them.
constexpr std::array fishing{at(small, K::all_round, red, 220, 85),
                             at(small, K::all_round, white, 220, 95),
                             at(small, K::all_round, white, 250, 110)};
// Red over green at the masthead.
constexpr std::array sailing_vessel{
    at(sailing, K::all_round, red, 188, 55), at(sailing, K::all_round, green, 188, 65),
    starboard_light(sailing, 198, 132), port_light(sailing, 198, 132),
    at(sailing, K::sternlight, white, 82, 137)};
// The towing light above the sternlight, and the masthead lights in a vertical line forward.
constexpr std::array towing_light{at(large, K::towing, yellow, 53, 117)};
constexpr auto towing_two =
    join(large_under_way, std::array{at(large, K::masthead, white, 240, 82)}, towing_light);
constexpr auto towing_three =
    join(large_under_way,
         std::array{at(large, K::masthead, white, 240, 98), at(large, K::masthead, white, 240, 82)},
         towing_light);

constexpr auto restricted_making_way = join(large_under_way, restricted_column);
constexpr auto constrained_by_draught = join(large_under_way, three_reds);
constexpr auto not_under_command_making_way = join(large_sides_stern, red_pair);
constexpr auto trawling_making_way = join(small_sides_stern, trawling);
constexpr auto fishing_making_way = join(small_sides_stern, fishing);
constexpr auto pilot_under_way = join(pilot, small_sides_stern);
constexpr auto aground = join(large_anchor, red_pair);
constexpr auto restricted_at_anchor = join(large_anchor, restricted_column);
constexpr auto pilot_at_anchor = join(pilot, small_anchor);

// Lamps, keel, whether her lights tell bow from stern side on.
const std::array<Vessel, scenario_count> vessels = {{
    {large_under_way, large.keel, true},
    {not_under_command_making_way, large.keel, false},
    {red_pair, large.keel, false},
    {restricted_making_way, large.keel, true},
    {restricted_column, large.keel, false},
    {constrained_by_draught, large.keel, true},
    {trawling_making_way, small.keel, true},
    {trawling, small.keel, true},
    {fishing_making_way, small.keel, false},
    {fishing, small.keel, false},
    {sailing_vessel, sailing.keel, false},
    {towing_two, large.keel, true},
    {towing_three, large.keel, true},
    {pilot_under_way, small.keel, false},
    {large_anchor, large.keel, true},
    {aground, large.keel, true},
    {restricted_at_anchor, large.keel, true},
    {pilot_at_anchor, small.keel, true},
}};

// Midships stands at the middle of the picture field.
constexpr int field_middle = 160;

// The arc of a kind of light: where it begins and how far it reaches clockwise.
struct Arc {
    double from;
    double span;
};

Arc arc_of(LampKind kind) {
    switch (kind) {
        case K::masthead:
            return {247.5, 225};
        case K::starboard_sidelight:
            return {0, 112.5};
        case K::port_sidelight:
            return {247.5, 112.5};
        case K::sternlight:
        case K::towing:
            return {112.5, 135};
        case K::all_round:
            break;
    }
    return {0, 360};
}

// 1 / n! for n up to 18, whose factorials are whole numbers a double holds exactly.
constexpr std::array<double, 19> inverse_factorials = [] {
    std::array<double, 19> inverse{};
    double factorial = 1;
    for (size_t n = 0; n < inverse.size(); ++n) {
        if (n > 1) factorial *= static_cast<double>(n);
        inverse[n] = 1 / factorial;
    }
    return inverse;
}();

}  // namespace

const Vessel& scenario_vessel(int scenario) { return vessels[static_cast<size_t>(scenario) - 1]; }

bool seen_from(LampKind kind, double bearing) {
    const Arc arc = arc_of(kind);
    double past_start = std::fmod(bearing - arc.from, 360.0);
    if (past_start < 0) past_start += 360;
    return past_start <= arc.span;
}

Turn turn_of(double bearing) {
    const double quarters = bearing / 90;
    if (!std::isfinite(quarters)) return {std::nan(""), std::nan("")};
    // The nearest of the four sides, and the turn from it: within 45 degrees, where the series
    // below hold to a bit or so. (The library's functions reduce any angle, at thirty times
    // the code in the downloaded module.)
    const double side = std::round(quarters);
    constexpr double quarter_sines[] = {0, 1, 0, -1};
    const double whole = std::fmod(side, 4);
    const auto quarter = static_cast<size_t>(whole < 0 ? whole + 4 : whole);
    const double side_sine = quarter_sines[quarter];
    const double side_cosine = quarter_sines[(quarter + 1) % 4];
    if (quarters == side) return {side_sine, side_cosine};  // exactly and without the series
    const double x = (bearing - 90 * side) * std::numbers::pi / 180;
    const double x2 = x * x;
    // Taylor's series to x^17 and x^18: the next terms are below 1e-19 for |x| <= pi / 4.
    double s = inverse_factorials[17];
    double c = inverse_factorials[18];
    for (int n = 15; n >= 1; n -= 2) {
        s = inverse_factorials[static_cast<size_t>(n)] - x2 * s;
        c = inverse_factorials[static_cast<size_t>(n) + 1] - x2 * c;
    }
    s *= x;
    c = 1 - x2 * c;
    return {side_sine * c + side_cosine * s, side_cosine * c - side_sine * s};
}

VesselView view_of(const Vessel& vessel, double bearing) {
    const auto [sine, cosine] = turn_of(bearing);
    struct Placed {
        ViewLamp lamp;
        double nearness;  // towards the observer
    };
    std::array<Placed, VesselView::capacity> placed{};
    std::size_t count = 0;
    for (const VesselLamp& l : vessel.lamps) {
        if (!seen_from(l.kind, bearing) || count == placed.size()) continue;
        // To the observer's right, and up.
        const double right = l.along * sine - l.across * cosine;
        const screen::Point centre{static_cast<int16_t>(field_middle + std::lround(right)),
                                   static_cast<int16_t>(vessel.keel_row - l.height)};
        placed[count++] = {{{centre, l.colour}, l.kind}, l.along * cosine + l.across * sine};
    }
    // Farthest first, lamps as near as each other in the vessel's order; a handful of lamps
    // sorts by insertion without a buffer.
    for (std::size_t i = 1; i < count; ++i) {
        for (std::size_t j = i; j > 0 && placed[j].nearness < placed[j - 1].nearness; --j) {
            std::swap(placed[j], placed[j - 1]);
        }
    }
    VesselView view;
    for (std::size_t i = 0; i < count; ++i) view.lamps[i] = placed[i].lamp;
    view.count = count;
    return view;
}

void draw_vessel_view(const Vessel& vessel, double bearing) {
    const VesselView view = view_of(vessel, bearing);
    for (const ViewLamp& shown : view.shown()) draw_light(shown.lamp);
}

}  // namespace trainer
