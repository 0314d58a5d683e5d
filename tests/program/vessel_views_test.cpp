// Every vessel from every side: which lights a learner sees from ahead, from either side and
// from astern, where they stand relative to each other, and that every view is a clean picture.
// The expectations are written from the arcs of the collision regulations' Rule 21 and the
// placing of lights in their Annex I, not from the program's tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "screen/readback.h"
#include "screen/screen.h"
#include "screen/scripted/scripted_device.h"
#include "tests/support/picture.h"
#include "tests/support/run.h"
#include "trainer/catalogue.h"
#include "trainer/vessels.h"

namespace {

using testing_support::Image;
using trainer::LampKind;
using trainer::Side;

// A light as the learner names it: m masthead light, g starboard sidelight, r port sidelight,
// s sternlight, t towing light; W, R, G an all-round white, red, green.
char token(const trainer::ViewLamp& shown) {
    switch (shown.kind) {
        case LampKind::masthead:
            return 'm';
        case LampKind::starboard_sidelight:
            return 'g';
        case LampKind::port_sidelight:
            return 'r';
        case LampKind::sternlight:
            return 's';
        case LampKind::towing:
            return 't';
        case LampKind::all_round:
            break;
    }
    switch (shown.lamp.colour) {
        case 15:
            return 'W';
        case 12:
            return 'R';
        case 10:
            return 'G';
    }
    return '?';
}

// The colour each kind of light has by rule.
int colour_by_rule(char light) {
    switch (light) {
        case 'g':
        case 'G':
            return 10;
        case 'r':
        case 'R':
            return 12;
        case 't':
            return 14;
    }
    return 15;
}

const char* side_name(Side side) {
    switch (side) {
        case Side::ahead:
            return "ahead";
        case Side::starboard:
            return "starboard";
        case Side::astern:
            return "astern";
        case Side::port:
            return "port";
    }
    return "?";
}

trainer::VesselView view(int scenario, Side side) {
    return trainer::view_of(trainer::scenario_vessel(scenario), trainer::bearing_of(side));
}

std::string sorted(std::string lights) {
    lights.erase(std::remove(lights.begin(), lights.end(), ' '), lights.end());
    std::sort(lights.begin(), lights.end());
    return lights;
}

// What each scenario shows by rule from ahead, from starboard, from astern and from port.
// Masthead lights 247.5° through ahead to 112.5°; the green 0° to 112.5°, the red 247.5° to
// 360°, so both from dead ahead; sternlight and towing light 112.5° to 247.5°.
struct Seen {
    int scenario;
    const char* ahead;
    const char* starboard;
    const char* astern;
    const char* port;
};
const Seen seen_by_rule[] = {
    // power-driven under way: masthead lights, sidelights, sternlight
    {1, "m m g r", "m m g", "s", "m m r"},
    // not under command: two all-round reds; making way also sidelights and sternlight
    {2, "R R g r", "R R g", "R R s", "R R r"},
    {3, "R R", "R R", "R R", "R R"},
    // restricted in her ability to manoeuvre: red, white, red; making way also the lights of
    // a power-driven vessel
    {4, "R W R m m g r", "R W R m m g", "R W R s", "R W R m m r"},
    {5, "R W R", "R W R", "R W R", "R W R"},
    // constrained by her draught: three reds besides the power-driven vessel's lights
    {6, "R R R m m g r", "R R R m m g", "R R R s", "R R R m m r"},
    // trawling: green over white, a masthead light abaft; making way sidelights, sternlight
    {7, "G W m g r", "G W m g", "G W s", "G W m r"},
    {8, "G W m", "G W m", "G W", "G W m"},
    // fishing: red over white, a white towards the outlying gear
    {9, "R W W g r", "R W W g", "R W W s", "R W W r"},
    {10, "R W W", "R W W", "R W W", "R W W"},
    // sailing: red over green at the masthead, sidelights, sternlight
    {11, "R G g r", "R G g", "R G s", "R G r"},
    // towing: masthead lights in a vertical line (two, three) besides the after one,
    // sidelights, sternlight and the towing light above it
    {12, "m m m g r", "m m m g", "s t", "m m m r"},
    {13, "m m m m g r", "m m m m g", "s t", "m m m m r"},
    // pilot under way: white over red, sidelights, sternlight
    {14, "W R g r", "W R g", "W R s", "W R r"},
    // anchored, aground, restricted at anchor, pilot at anchor: all-round lights only
    {15, "W W", "W W", "W W", "W W"},
    {16, "W W R R", "W W R R", "W W R R", "W W R R"},
    {17, "W W R W R", "W W R W R", "W W R W R", "W W R W R"},
    {18, "W R W W", "W R W W", "W R W W", "W R W W"},
};

const char* seen_from_side(const Seen& row, Side side) {
    switch (side) {
        case Side::ahead:
            return row.ahead;
        case Side::starboard:
            return row.starboard;
        case Side::astern:
            return row.astern;
        case Side::port:
            return row.port;
    }
    return "";
}

TEST(VesselViews, ShowExactlyTheLightsWhoseArcsHoldTheSide) {
    ASSERT_EQ(std::size(seen_by_rule), static_cast<size_t>(trainer::scenario_count));
    for (const Seen& row : seen_by_rule) {
        for (Side side : trainer::all_sides) {
            std::string shown;
            const trainer::VesselView seen = view(row.scenario, side);
            for (const trainer::ViewLamp& l : seen.shown()) {
                shown += token(l);
                EXPECT_EQ(l.lamp.colour, colour_by_rule(token(l)))
                    << "scenario " << row.scenario << " from " << side_name(side);
            }
            EXPECT_EQ(sorted(shown), sorted(seen_from_side(row, side)))
                << "scenario " << row.scenario << " from " << side_name(side);
        }
    }
}

// The lamps of a view as a sketch: one column for every distinct x, one row for every distinct
// height, top row first, '.' where no lamp stands.
std::string sketch(const trainer::VesselView& v) {
    std::set<int> xs, ys;
    for (const auto& l : v.shown()) {
        xs.insert(l.lamp.centre.x);
        ys.insert(l.lamp.centre.y);
    }
    std::vector<std::string> rows(ys.size(), std::string(xs.size(), '.'));
    for (const auto& l : v.shown()) {
        const auto column = std::distance(xs.begin(), xs.find(l.lamp.centre.x));
        const auto row = std::distance(ys.begin(), ys.find(l.lamp.centre.y));
        rows[static_cast<size_t>(row)][static_cast<size_t>(column)] = token(l);
    }
    std::string all;
    for (const std::string& r : rows) all += r + "\n";
    return all;
}

TEST(VesselViews, LightsStandWhereTheRulesPutThem) {
    struct Case {
        int scenario;
        Side side;
        const char* sketch;
    };
    const Case cases[] = {
        // Coming straight at you: two whites in a vertical line, green to the left of red.
        {1, Side::ahead, ".m.\n.m.\ng.r\n"},
        // Her port side: the bow on the left, its masthead light the lower; the red sidelight
        // abaft it.
        {1, Side::port, "..m\nm..\n.r.\n"},
        {1, Side::starboard, "m..\n..m\n.g.\n"},
        // Astern of a tug: the yellow towing light straight above the white sternlight.
        {12, Side::astern, "t\ns\n"},
        {13, Side::starboard, "m..\n..m\n..m\n..m\n.g.\n"},
        // The anchor lights: the forward one higher, at the bow's end of the picture.
        {15, Side::starboard, ".W\nW.\n"},
        {15, Side::port, "W.\n.W\n"},
        {15, Side::ahead, "W\nW\n"},
        // Red, white, red beside the masthead lights, clear of them and of the sidelights.
        {4, Side::ahead, ".m..\n..R.\n..W.\n.m..\n..R.\ng..r\n"},
        {4, Side::astern, "R.\nW.\nR.\n.s\n"},
        // The trawler from astern: green over white, the sternlight below.
        {7, Side::astern, "G\nW\ns\n"},
        {11, Side::ahead, ".R.\n.G.\ng.r\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sketch(view(c.scenario, c.side)), c.sketch)
            << "scenario " << c.scenario << " from " << side_name(c.side);
    }
}

// The lamps of a view that stand at one x, top first.
std::map<int, std::string> columns_of(const trainer::VesselView& v) {
    std::vector<trainer::ViewLamp> lamps(v.shown().begin(), v.shown().end());
    std::sort(lamps.begin(), lamps.end(),
              [](const auto& a, const auto& b) { return a.lamp.centre.y < b.lamp.centre.y; });
    std::map<int, std::string> columns;
    for (const auto& l : lamps) columns[l.lamp.centre.x] += token(l);
    return columns;
}

TEST(VesselViews, VerticalLinesKeepTheirOrderFromEverySide) {
    const std::vector<Side> every = {trainer::all_sides.begin(), trainer::all_sides.end()};
    // Masthead lights are not seen from astern, the towing light only from astern.
    const std::vector<Side> not_astern = {Side::ahead, Side::starboard, Side::port};
    struct Line {
        int scenario;
        const char* top_down;
        std::vector<Side> sides;
    };
    const Line lines[] = {
        {2, "RR", every},
        {3, "RR", every},
        {4, "RWR", every},
        {5, "RWR", every},
        {6, "RRR", every},
        {7, "GW", every},
        {8, "GW", every},
        {9, "RW", every},
        {10, "RW", every},
        {11, "RG", every},
        {14, "WR", every},
        {16, "RR", every},
        {17, "RWR", every},
        {18, "WR", every},
        {12, "mm", not_astern},
        {13, "mmm", not_astern},
        {12, "ts", {Side::astern}},
        {13, "ts", {Side::astern}},
        // Two masthead lights are in a line only for someone right ahead.
        {1, "mm", {Side::ahead}},
    };
    for (const Line& line : lines) {
        for (Side side : line.sides) {
            bool found = false;
            for (const auto& [x, column] : columns_of(view(line.scenario, side))) {
                found = found || column.find(line.top_down) != std::string::npos;
            }
            EXPECT_TRUE(found) << "scenario " << line.scenario << " from " << side_name(side)
                               << ": " << line.top_down << " in a vertical line";
        }
    }
}

TEST(VesselViews, SidelightsAndMastheadLightsFaceTheWayTheVesselHeads) {
    for (int scenario = 1; scenario <= trainer::scenario_count; ++scenario) {
        for (Side side : trainer::all_sides) {
            const trainer::VesselView v = view(scenario, side);
            const trainer::ViewLamp *green = nullptr, *red = nullptr;
            const trainer::ViewLamp *highest = nullptr, *lowest = nullptr;
            for (const auto& l : v.shown()) {
                if (l.kind == LampKind::starboard_sidelight) green = &l;
                if (l.kind == LampKind::port_sidelight) red = &l;
                if (l.kind != LampKind::masthead) continue;
                if (!highest || l.lamp.centre.y < highest->lamp.centre.y) highest = &l;
                if (!lowest || l.lamp.centre.y > lowest->lamp.centre.y) lowest = &l;
            }
            const std::string where =
                "scenario " + std::to_string(scenario) + " from " + side_name(side);
            if (green && red) {
                EXPECT_LT(green->lamp.centre.x, red->lamp.centre.x) << where;
                EXPECT_EQ(green->lamp.centre.y, red->lamp.centre.y) << where;
            }
            if (!highest || highest == lowest) continue;
            // The after masthead light is the higher; the forward one is towards the bow.
            const int after_x = highest->lamp.centre.x, forward_x = lowest->lamp.centre.x;
            if (side == Side::ahead) {
                EXPECT_EQ(after_x, forward_x) << where;
            } else if (side == Side::starboard) {
                EXPECT_LT(after_x, forward_x) << where;
            } else if (side == Side::port) {
                EXPECT_GT(after_x, forward_x) << where;
            }
        }
    }
}

// Seen from two points abaft the beam, the vessel shows the lights of its light picture at the
// heights the picture draws them.
TEST(VesselViews, TwoPointsAbaftTheBeamShowTheLightPicturesLamps) {
    for (int scenario = 1; scenario <= trainer::scenario_count; ++scenario) {
        screen::ScriptedDevice device;
        std::multiset<std::pair<int, int>> picture, seen;
        testing_support::run_on(device, [&] {
            screen::set_graphics_mode(9);
            screen::clear_screen();
            trainer::program.silhouette_mode = trainer::SilhouetteMode::without;
            trainer::draw_scenario_picture(trainer::scenario_row(static_cast<float>(scenario)));
            const uint8_t* a = screen::attributes();
            // A lamp's centre row is the only row of its disc seven pixels wide whose
            // neighbours above and below are too.
            for (int y = 1; y + 1 < screen::screen_height; ++y) {
                for (int x = 3; x + 3 < screen::screen_width; ++x) {
                    const int c = a[y * screen::screen_width + x];
                    if (c == 0) continue;
                    bool centre = true;
                    for (int dy = -1; dy <= 1; ++dy) {
                        for (int dx = -3; dx <= 3; ++dx) {
                            centre = centre && a[(y + dy) * screen::screen_width + x + dx] == c;
                        }
                    }
                    centre = centre && a[(y - 2) * screen::screen_width + x - 2] != c &&
                             a[(y + 2) * screen::screen_width + x + 2] != c &&
                             a[y * screen::screen_width + x - 4] != c &&
                             a[y * screen::screen_width + x + 4] != c;
                    if (centre) picture.insert({c, y});
                }
            }
        });
        const trainer::VesselView view =
            trainer::view_of(trainer::scenario_vessel(scenario), 112.5);
        for (const auto& l : view.shown()) {
            seen.insert({l.lamp.colour, l.lamp.centre.y});
        }
        EXPECT_EQ(seen, picture) << "scenario " << scenario;
    }
}

// A bearing's sine and cosine: exact at the four sides however often the bearing goes round,
// and between them as the library's functions give them, to a few units of the last place.
TEST(VesselViews, TurnOfABearingIsItsSineAndCosine) {
    const struct {
        double bearing, sine, cosine;
    } sides[] = {{0, 0, 1},   {90, 1, 0},   {180, 0, -1},  {270, -1, 0}, {360, 0, 1},
                 {450, 1, 0}, {-90, -1, 0}, {-180, 0, -1}, {-270, 1, 0}, {-720, 0, 1}};
    for (const auto& side : sides) {
        const trainer::Turn turn = trainer::turn_of(side.bearing);
        EXPECT_EQ(turn.sine, side.sine) << side.bearing;
        EXPECT_EQ(turn.cosine, side.cosine) << side.bearing;
    }
    for (double bearing = -400; bearing <= 400; bearing += 2.8125) {
        const double angle = bearing * std::numbers::pi / 180;
        const trainer::Turn turn = trainer::turn_of(bearing);
        EXPECT_NEAR(turn.sine, std::sin(angle), 4e-15) << bearing;
        EXPECT_NEAR(turn.cosine, std::cos(angle), 4e-15) << bearing;
    }
}

// A lamp covers 3 pixels in its top and bottom rows and 7 in the three between.
bool in_disc(screen::Point centre, int x, int y) {
    const int dx = std::abs(x - centre.x);
    const int dy = std::abs(y - centre.y);
    return dy <= 1 ? dx <= 3 : dy == 2 && dx <= 1;
}

void draw_empty_field() {
    screen::set_graphics_mode(9);
    screen::clear_screen();
    screen::set_colour(15, 9);
    screen::draw_line({20, 40}, {300, 175}, 1, screen::LineKind::filled_box);
    screen::draw_line({20, 40}, {300, 175}, 11, screen::LineKind::box);
}

// The screen after drawing a view into the empty field.
std::vector<uint8_t> drawn(int scenario, Side side, Image* image = nullptr) {
    screen::ScriptedDevice device;
    std::vector<uint8_t> attributes;
    testing_support::run_on(device, [&] {
        draw_empty_field();
        trainer::draw_vessel_view(trainer::scenario_vessel(scenario), trainer::bearing_of(side));
        const uint8_t* a = screen::attributes();
        attributes.assign(a, a + screen::screen_width * screen::screen_height);
        if (image) *image = testing_support::current_image();
    });
    return attributes;
}

TEST(VesselViews, EveryLampIsWholeApartFromTheOthersAndInsideTheField) {
    std::vector<uint8_t> empty;
    {
        screen::ScriptedDevice device;
        testing_support::run_on(device, [&] {
            draw_empty_field();
            const uint8_t* a = screen::attributes();
            empty.assign(a, a + screen::screen_width * screen::screen_height);
        });
    }
    for (int scenario = 1; scenario <= trainer::scenario_count; ++scenario) {
        for (Side side : trainer::all_sides) {
            const std::string where =
                "scenario " + std::to_string(scenario) + " from " + side_name(side);
            const trainer::VesselView v = view(scenario, side);
            ASSERT_GT(v.count, 0u) << where;
            for (const auto& a : v.shown()) {
                const screen::Point c = a.lamp.centre;
                // The disc and a pixel of blue around it inside the outline.
                EXPECT_TRUE(c.x - 3 > 21 && c.x + 3 < 299 && c.y - 2 > 41 && c.y + 2 < 174)
                    << where << ": lamp at (" << c.x << ", " << c.y << ")";
                for (const auto& b : v.shown()) {
                    if (&a == &b) continue;
                    const int dx = std::abs(a.lamp.centre.x - b.lamp.centre.x);
                    const int dy = std::abs(a.lamp.centre.y - b.lamp.centre.y);
                    // Neither sharing a pixel nor next to one another.
                    EXPECT_TRUE(dx >= 8 || dy >= 6)
                        << where << ": lamps at (" << c.x << ", " << c.y << ") and ("
                        << b.lamp.centre.x << ", " << b.lamp.centre.y << ") touch";
                }
            }
            const std::vector<uint8_t> shown = drawn(scenario, side);
            int wrong = 0;
            for (int y = 0; y < screen::screen_height; ++y) {
                for (int x = 0; x < screen::screen_width; ++x) {
                    int expected = empty[static_cast<size_t>(y) * screen::screen_width + x];
                    for (const auto& l : v.shown()) {
                        if (in_disc(l.lamp.centre, x, y)) expected = l.lamp.colour;
                    }
                    wrong += shown[static_cast<size_t>(y) * screen::screen_width + x] != expected;
                }
            }
            EXPECT_EQ(wrong, 0) << where << ": pixels other than the whole lamps on the field";
        }
    }
}

Image picture_field(const Image& image) { return testing_support::crop(image, 20, 40, 281, 136); }

// Views looked at lamp by lamp, kept as pictures.
TEST(VesselViews, MatchTheirReferences) {
    for (int scenario : {1, 7, 12}) {
        for (Side side : trainer::all_sides) {
            Image image;
            drawn(scenario, side, &image);
            const std::string name = "views/scenario_" + std::string(scenario < 10 ? "0" : "") +
                                     std::to_string(scenario) + "_" + side_name(side) + ".png";
            EXPECT_EQ(testing_support::compare_with_reference(picture_field(image), name), "");
        }
    }
}

// All 72 views on one sheet, for people to look at; kept in step with the views.
TEST(VesselViews, ContactSheetHoldsAllViews) {
    constexpr int gap = 6, tile_width = 281, tile_height = 156, columns = 4;
    Image sheet;
    sheet.width = columns * tile_width + (columns + 1) * gap;
    sheet.height = trainer::scenario_count * tile_height + (trainer::scenario_count + 1) * gap;
    sheet.pixels.assign(static_cast<size_t>(sheet.width) * sheet.height, {0, 0, 0});
    for (int scenario = 1; scenario <= trainer::scenario_count; ++scenario) {
        for (Side side : trainer::all_sides) {
            screen::ScriptedDevice device;
            Image tile;
            testing_support::run_on(device, [&] {
                draw_empty_field();
                trainer::draw_vessel_view(trainer::scenario_vessel(scenario),
                                          trainer::bearing_of(side));
                screen::locate(14, 4);
                screen::set_colour(15);
                screen::print_text(std::to_string(scenario) + " from " + side_name(side), false);
                tile = testing_support::crop(testing_support::current_image(), 20, 40, tile_width,
                                             tile_height);
            });
            testing_support::paste(sheet, tile, gap + static_cast<int>(side) * (tile_width + gap),
                                   gap + (scenario - 1) * (tile_height + gap));
        }
    }
    EXPECT_EQ(testing_support::keep_sheet_in_step(
                  testing_support::reference_dir() + "/../views_contact_sheet.png", sheet),
              "");
}

}  // namespace
