/*
 * Tells what the program shows by cutting out the picture field and comparing it, pixel for pixel,
 * with known fields. Scenarios are compared with reference images read from disk, views from the
 * sides with pictures drawn here on a scripted device. Both sets are made on first use and kept,
 * so the first call takes longer. One differing pixel is enough for no match. The last function
 * plays a turn on a scripted device to get the whole screen to expect.
 */
#include "tests/window/harness/scenario_pictures.h"

#include <array>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "tests/support/run.h"
#include "trainer/catalogue.h"
#include "trainer/vessels.h"

namespace window_testing {

namespace {

// The picture field as the reference images hold it.
constexpr int field_x = 20, field_y = 40, field_width = 281, field_height = 136;

// One known field and the scenario it stands for; the pixels are the key, and seen is the answer
// returned.
struct Reference {
    SeenScenario seen;
    testing_support::Image field;
};

const std::array<Reference, 36>& references() {
    // If loading throws, the static stays uninitialised and the next call starts loading again.
    static const std::array<Reference, 36> all = [] {
        std::array<Reference, 36> loaded;
        for (int i = 0; i < 36; ++i) {
            Reference& r = loaded[i];
            // Each scenario takes two entries, plain and then silhouette: index 0 is scenario 1
            // plain, index 35 is scenario 18 as a silhouette.
            r.seen = {i / 2 + 1, i % 2 == 1};
            char name[40];
            std::snprintf(name, sizeof name, "/scenario_%02d_%s.png", r.seen.scenario,
                          r.seen.silhouette ? "silhouette" : "plain");
            // A reference that cannot be read stops the test here instead of later looking like a
            // picture that matches nothing.
            if (!testing_support::read_png(testing_support::reference_dir() + name, r.field)) {
                throw std::runtime_error(std::string("no reference picture ") + name);
            }
        }
        return loaded;
    }();
    return all;
}

testing_support::Image field_of(const testing_support::Image& picture) {
    return testing_support::crop(picture, field_x, field_y, field_width, field_height);
}

struct ViewReference {
    SeenView seen;
    testing_support::Image field;
};

// Drawn as the program draws them, into the empty picture field.
const std::vector<ViewReference>& view_references() {
    static const std::vector<ViewReference> all = [] {
        std::vector<ViewReference> drawn;
        for (int scenario = 1; scenario <= trainer::scenario_count; ++scenario) {
            for (const trainer::Side side : trainer::all_sides) {
                // A new device for each view keeps the drawing of the one before out of it.
                screen::ScriptedDevice device;
                ViewReference r{{scenario, side}, {}};
                testing_support::run_on(device, [&] {
                    screen::set_graphics_mode(9);
                    // Both corners count, so the box is 300 - 20 + 1 = 281 wide and 175 - 40 + 1 =
                    // 136 high, the size that field_of cuts out. Change these numbers and the
                    // field constants together.
                    screen::draw_line({20, 40}, {300, 175}, 1, screen::LineKind::filled_box);
                    // The fill covers the edge too, so the border has to be drawn after it.
                    screen::draw_line({20, 40}, {300, 175}, 11, screen::LineKind::box);
                    trainer::draw_vessel_view(trainer::scenario_vessel(scenario),
                                              trainer::bearing_of(side));
                    r.field = field_of(testing_support::current_image());
                });
                drawn.push_back(std::move(r));
            }
        }
        return drawn;
    }();
    return all;
}

}  // namespace

std::optional<SeenView> view_in(const testing_support::Image& picture) {
    const testing_support::Image field = field_of(picture);
    // The list runs by scenario and then by side, so among equal views the lowest scenario wins.
    for (const ViewReference& r : view_references()) {
        if (r.field.pixels == field.pixels) return r.seen;
    }
    return std::nullopt;
}

int views_alike(const testing_support::Image& picture) {
    const testing_support::Image field = field_of(picture);
    int alike = 0;
    // Each comparison adds 0 or 1. A result above 1 means that view_in names only the first of
    // several candidates.
    for (const ViewReference& r : view_references()) alike += r.field.pixels == field.pixels;
    return alike;
}

std::optional<SeenScenario> scenario_in(const testing_support::Image& picture) {
    const testing_support::Image field = field_of(picture);
    for (const Reference& r : references()) {
        // Plain and silhouette fields are separate references, so the match also settles which of
        // the two is shown.
        if (r.field.pixels == field.pixels) return r.seen;
    }
    return std::nullopt;
}

testing_support::Image scripted_first_turn(int scenario, char silhouette_key,
                                           std::string_view later_keys) {
    testing_support::WatchedDevice device;
    // These two keys are queued ahead of later_keys, since the title has to be left before the
    // turn can take any answer.
    device.type(std::string{' ', silhouette_key}, 0);
    device.type(later_keys);
    testing_support::run_trainer_showing(device, scenario);
    return testing_support::current_image();
}

}  // namespace window_testing
