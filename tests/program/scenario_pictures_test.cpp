// The light pictures of the 18 scenarios, with and without silhouette: exact reference images,
// and the geometric facts that matter whatever the eye may miss.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "screen/readback.h"
#include "screen/screen.h"
#include "screen/scripted/scripted_device.h"
#include "tests/support/picture.h"
#include "tests/support/run.h"
#include "trainer/catalogue.h"
#include "trainer/state.h"

namespace {

using screen::LineKind;
using testing_support::Image;

// x and y are the centre of the disc, in screen pixels. colour is the attribute number that shown
// pixels are compared with, not an RGB value.
struct Lamp {
    int x, y, colour;
};
using Lamps = std::vector<Lamp>;

// The light groups, lamp by lamp.
const Lamps masthead = {{115, 65, 15}, {240, 90, 15}};
const Lamps side_stern = {{130, 108, 10}, {53, 123, 15}};
const Lamps red_pair = {{120, 85, 12}, {120, 93, 12}};
const Lamps red_top = {{120, 78, 12}};
// The lamp at (120, 85) sits where red_pair has its upper one, but in 15 instead of 12. A scenario
// can therefore list one of these two groups, not both, or two lamps would claim the same pixels.
const Lamps white_red_low = {{120, 93, 12}, {120, 85, 15}};
const Lamps trawling = {{220, 85, 10}, {220, 95, 15}, {125, 75, 15}};
const Lamps fishing = {{220, 85, 12}, {220, 95, 15}, {250, 110, 15}};
const Lamps side_stern_small = {{175, 113, 10}, {84, 124, 15}};
const Lamps anchor = {{55, 120, 15}, {262, 100, 15}};
const Lamps pilot = {{220, 83, 15}, {220, 95, 12}};
const Lamps towing = {{53, 117, 14}};
// Masthead already holds a lamp at (240, 90). These two stand 8 rows below and above it, so
// joining both groups gives a column at y 82, 90 and 98. With tug_two the lowest is absent.
const Lamps tug_three = {{240, 98, 15}, {240, 82, 15}};
const Lamps tug_two = {{240, 82, 15}};
const Lamps sailing = {{188, 55, 12}, {188, 65, 10}, {198, 132, 10}, {82, 137, 15}};
const Lamps anchor_small = {{90, 118, 15}, {250, 105, 15}};

// Copies the lamps, so the result doesn't depend on the groups afterwards. The table below calls
// this during static initialisation, which runs in order of definition within a file, so each
// group must stay defined above the table.
Lamps joined(std::initializer_list<const Lamps*> groups) {
    Lamps all;
    for (const Lamps* group : groups) all.insert(all.end(), group->begin(), group->end());
    return all;
}

// The lamps each scenario shows.
const std::array<Lamps, 18> scenario_lamps = {
    joined({&masthead, &side_stern}),
    joined({&side_stern, &red_pair}),
    joined({&red_pair}),
    joined({&masthead, &side_stern, &red_top, &white_red_low}),
    joined({&red_top, &white_red_low}),
    joined({&masthead, &side_stern, &red_pair, &red_top}),
    joined({&side_stern_small, &trawling}),
    joined({&trawling}),
    joined({&side_stern_small, &fishing}),
    joined({&fishing}),
    joined({&sailing}),
    joined({&masthead, &side_stern, &tug_two, &towing}),
    joined({&masthead, &side_stern, &tug_three, &towing}),
    joined({&pilot, &side_stern_small}),
    joined({&anchor}),
    joined({&anchor, &red_pair}),
    joined({&anchor, &red_top, &white_red_low}),
    joined({&pilot, &anchor_small}),
};

// A lamp covers 3 pixels in its top and bottom rows and 7 in the three between.
bool in_disc(const Lamp& lamp, int x, int y) {
    // For a lamp at (120, 85), rows 84 to 86 cover x 117 to 123 and rows 83 and 87 cover x 119 to
    // 121, 27 pixels in all. Lamps 8 rows apart thus keep three free rows between them.
    const int dx = std::abs(x - lamp.x);
    const int dy = std::abs(y - lamp.y);
    return dy <= 1 ? dx <= 3 : dy == 2 && dx <= 1;
}

// The picture field as the turn head leaves it.
void draw_empty_field() {
    screen::set_graphics_mode(9);
    screen::clear_screen();
    screen::set_colour(15, 9);
    // The fill comes before the frame because both use the same corners; the other way round the
    // fill would paint over the frame.
    screen::draw_line({20, 40}, {300, 175}, 1, LineKind::filled_box);
    screen::draw_line({20, 40}, {300, 175}, 11, LineKind::box);
}

// Holds one moment of the screen in two forms: raw attributes for colour checks at single pixels,
// and an image for comparison with the reference files. at() does no range check and relies on
// rows being 640 pixels wide.
struct Screen {
    std::vector<uint8_t> attributes;
    Image image;
    int at(int x, int y) const { return attributes[static_cast<size_t>(y) * 640 + x]; }
};

Screen capture() {
    // The attributes are copied out of the screen's own buffer, so several captures can be held
    // and compared while later drawing goes on.
    const uint8_t* a = screen::attributes();
    return {{a, a + screen::screen_width * screen::screen_height},
            testing_support::current_image()};
}

// The screen after drawing into the empty field: nothing, the silhouette only, or the whole
// picture of the scenario.
enum class Layers { none, silhouette, picture };

// Each call starts from a new device and an empty field, so captures don't build on each other.
// Layers::silhouette without with_silhouette draws nothing more, which makes that result equal to
// Layers::none.
Screen draw(int scenario, bool with_silhouette, Layers layers) {
    screen::ScriptedDevice device;
    Screen result;
    testing_support::run_on(device, [&] {
        draw_empty_field();
        const trainer::ScenarioRow& row = trainer::scenario_row(static_cast<float>(scenario));
        // The mode lives in the global program state and would otherwise carry over from the
        // previous call, so it is set in both cases.
        trainer::program.silhouette_mode =
            with_silhouette ? trainer::SilhouetteMode::with : trainer::SilhouetteMode::without;
        if (layers == Layers::silhouette && with_silhouette) row.silhouette();
        if (layers == Layers::picture) trainer::draw_scenario_picture(row);
        result = capture();
    });
    return result;
}

// Both corners of the frame belong to the field: x 20 to 300 is 281 pixels and y 40 to 175 is 136.
Image picture_field(const Image& image) { return testing_support::crop(image, 20, 40, 281, 136); }

std::string reference_name(int scenario, bool with_silhouette) {
    const std::string number = (scenario < 10 ? "0" : "") + std::to_string(scenario);
    return "scenario_" + number + (with_silhouette ? "_silhouette.png" : "_plain.png");
}

struct PictureCase {
    int scenario;
    bool with_silhouette;
};

// Scenarios count from 1, and each contributes its plain picture followed by the one with
// silhouette. The contact sheet fills its tiles in this order, so a sheet row of six holds three
// scenarios.
std::vector<PictureCase> all_pictures() {
    std::vector<PictureCase> cases;
    for (int s = 1; s <= trainer::scenario_count; ++s) {
        cases.push_back({s, false});
        cases.push_back({s, true});
    }
    return cases;
}

class ScenarioPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(ScenarioPicture, MatchesItsReference) {
    const auto [scenario, with_silhouette] = GetParam();
    const Screen shown = draw(scenario, with_silhouette, Layers::picture);
    EXPECT_EQ(testing_support::compare_with_reference(picture_field(shown.image),
                                                      reference_name(scenario, with_silhouette)),
              "");
}

TEST_P(ScenarioPicture, LampsAreWholeDiscsOverAnUntouchedBackground) {
    const auto [scenario, with_silhouette] = GetParam();
    // The table starts at index 0 while scenarios start at 1.
    const Lamps& lamps = scenario_lamps[scenario - 1];
    // Three captures of the same case: lamp pixels are judged by the lamp table, the rest of the
    // field against the silhouette alone, and everything else against the empty field.
    const Screen empty = draw(scenario, with_silhouette, Layers::none);
    const Screen under = draw(scenario, with_silhouette, Layers::silhouette);
    const Screen shown = draw(scenario, with_silhouette, Layers::picture);
    // Differences are counted and checked once after the loops, so a wrong picture gives up to
    // three numbers instead of a message for each pixel.
    int wrong_disc = 0, changed_beside = 0, changed_outside = 0;
    for (int y = 0; y < screen::screen_height; ++y) {
        for (int x = 0; x < screen::screen_width; ++x) {
            const Lamp* lamp = nullptr;
            for (const Lamp& l : lamps) {
                if (in_disc(l, x, y)) lamp = &l;
            }
            // The strict comparisons leave the frame itself outside, so a silhouette that paints
            // over the frame counts as a change outside the field.
            const bool inside_field = x > 20 && x < 300 && y > 40 && y < 175;
            if (lamp) {
                wrong_disc += shown.at(x, y) != lamp->colour;
            } else if (!inside_field) {
                changed_outside += shown.at(x, y) != empty.at(x, y);
            } else {
                changed_beside += shown.at(x, y) != under.at(x, y);
            }
        }
    }
    EXPECT_EQ(wrong_disc, 0) << "lamp pixels not in their lamp's colour";
    EXPECT_EQ(changed_beside, 0) << "pixels beside the lamps differ from the silhouette alone";
    EXPECT_EQ(changed_outside, 0) << "pixels outside the picture field changed";
    // If the silhouette drew nothing, both captures would lack it and the comparison beside the
    // lamps would still pass. Counting pixels of attribute 8 inside the frame rules that out.
    if (with_silhouette) {
        int grey = 0;
        for (int y = 41; y < 175; ++y) {
            for (int x = 21; x < 300; ++x) grey += under.at(x, y) == 8;
        }
        EXPECT_GT(grey, 1000) << "the silhouette is missing";
    }
}

INSTANTIATE_TEST_SUITE_P(AllScenarios, ScenarioPicture, ::testing::ValuesIn(all_pictures()),
                         [](const auto& info) {
                             // GoogleTest needs a unique name for each case, and each scenario
                             // occurs twice, hence the suffix, as in scenario_13_silhouette.
                             return "scenario_" + std::to_string(info.param.scenario) +
                                    (info.param.with_silhouette ? "_silhouette" : "_plain");
                         });

// Where lamps stand in a line, the line is what tells the vessels apart.
TEST(ScenarioPictureLines, LampColumnsTellTheVesselsApart) {
    constexpr int none = 1;  // the field's blue: no lamp there
    // y runs from top to bottom, and colours[i] is what the pixel at (x, y[i]) must show.
    struct Column {
        int scenario, x;
        std::array<int, 3> y;
        std::array<int, 3> colours;
    };
    // Scenarios 3 and 6 differ only at y 78, 4 and 6 only at y 85, and 12 and 13 only at y 98.
    // Where none is expected, the silhouette must leave that pixel blue too.
    const Column columns[] = {
        {3, 120, {78, 85, 93}, {none, 12, 12}}, {4, 120, {78, 85, 93}, {12, 15, 12}},
        {6, 120, {78, 85, 93}, {12, 12, 12}},   {12, 240, {82, 90, 98}, {15, 15, none}},
        {13, 240, {82, 90, 98}, {15, 15, 15}},
    };
    for (const Column& c : columns) {
        for (bool with_silhouette : {false, true}) {
            const Screen shown = draw(c.scenario, with_silhouette, Layers::picture);
            for (size_t i = 0; i < 3; ++i) {
                EXPECT_EQ(shown.at(c.x, c.y[i]), c.colours[i])
                    << "scenario " << c.scenario << " at (" << c.x << ", " << c.y[i] << ")"
                    << (with_silhouette ? " with silhouette" : "");
            }
        }
    }
    // The towing light just above the stern light.
    for (int scenario : {12, 13}) {
        // The centres are six rows apart: the upper disc ends at row 119 and the lower begins at
        // row 121, leaving one row between them.
        const Screen shown = draw(scenario, true, Layers::picture);
        EXPECT_EQ(shown.at(53, 117), 14);
        EXPECT_EQ(shown.at(53, 123), 15);
    }
}

// The program's own first turn draws the same picture as the catalogue row alone.
TEST(ScenarioPictureInProgram, FirstTurnShowsTheSamePicture) {
    // The space leaves the title screen and the letter answers the silhouette question, m for with
    // and o for without, so the two pairs cover both modes.
    for (auto [scenario, keys] : {std::pair{13, " m"}, std::pair{11, " o"}}) {
        testing_support::WatchedDevice device;
        device.type(keys, 0);
        testing_support::run_trainer_showing(device, scenario);
        ASSERT_EQ(trainer::program.current_scenario, scenario);
        // This must be taken before draw() runs, because draw() clears the screen that
        // current_image() reads.
        const Image field = picture_field(testing_support::current_image());
        const Image alone = picture_field(draw(scenario, keys[1] == 'm', Layers::picture).image);
        EXPECT_TRUE(field.pixels == alone.pixels) << "scenario " << scenario;
    }
}

// All 36 pictures on one sheet, for people to look at; kept in step with the references.
TEST(ScenarioContactSheet, HoldsAllPictures) {
    constexpr int gap = 6;
    // A tile is as wide as the field but 20 rows taller than its 136, which leaves room for the
    // caption under the frame.
    constexpr int tile_width = 281, tile_height = 156;
    constexpr int columns = 6, rows = 6;
    Image sheet;
    // Gaps also run along the outer edges, hence one more than there are tiles: 6 * 281 + 7 * 6 =
    // 1728 wide and 6 * 156 + 7 * 6 = 978 high.
    sheet.width = columns * tile_width + (columns + 1) * gap;
    sheet.height = rows * tile_height + (rows + 1) * gap;
    sheet.pixels.assign(static_cast<size_t>(sheet.width) * sheet.height, {0, 0, 0});
    int index = 0;
    for (const PictureCase& c : all_pictures()) {
        screen::ScriptedDevice device;
        Image tile;
        testing_support::run_on(device, [&] {
            // The steps of draw() are repeated here because the caption has to be on the screen
            // before the tile is cropped.
            draw_empty_field();
            trainer::program.silhouette_mode = c.with_silhouette ? trainer::SilhouetteMode::with
                                                                 : trainer::SilhouetteMode::without;
            trainer::draw_scenario_picture(trainer::scenario_row(static_cast<float>(c.scenario)));
            // Text rows are 14 pixels high in this mode, so row 14 covers y 182 to 195, the last
            // rows of a tile that starts at y 40.
            screen::locate(14, 4);
            screen::set_colour(15);
            const std::string label = "Szenario " + std::to_string(c.scenario) +
                                      (c.with_silhouette ? " mit" : " ohne") + " Silhouette";
            screen::print_text(label, false);
            tile = testing_support::crop(testing_support::current_image(), 20, 40, tile_width,
                                         tile_height);
        });
        // Tile 7, scenario 4 with silhouette, goes to column 1 of row 1, at x 6 + 287 = 293 and y
        // 6 + 162 = 168.
        testing_support::paste(sheet, tile, gap + (index % columns) * (tile_width + gap),
                               gap + (index / columns) * (tile_height + gap));
        ++index;
    }
    EXPECT_EQ(testing_support::keep_sheet_in_step(
                  testing_support::reference_dir() + "/../scenario_contact_sheet.png", sheet),
              "");
}

}  // namespace
