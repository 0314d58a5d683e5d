#include "tests/window/harness/scenario_pictures.h"

#include <array>
#include <cstdio>
#include <stdexcept>

#include "tests/support/run.h"
#include "trainer/catalogue.h"

namespace window_testing {

namespace {

// The picture field as the reference images hold it.
constexpr int field_x = 20, field_y = 40, field_width = 281, field_height = 136;

struct Reference {
    SeenScenario seen;
    testing_support::Image field;
};

const std::array<Reference, 36>& references() {
    static const std::array<Reference, 36> all = [] {
        std::array<Reference, 36> loaded;
        for (int i = 0; i < 36; ++i) {
            Reference& r = loaded[i];
            r.seen = {i / 2 + 1, i % 2 == 1};
            char name[40];
            std::snprintf(name, sizeof name, "/scenario_%02d_%s.png", r.seen.scenario,
                          r.seen.silhouette ? "silhouette" : "plain");
            if (!testing_support::read_png(testing_support::reference_dir() + name, r.field)) {
                throw std::runtime_error(std::string("no reference picture ") + name);
            }
        }
        return loaded;
    }();
    return all;
}

}  // namespace

std::optional<SeenScenario> scenario_in(const testing_support::Image& picture) {
    const testing_support::Image field =
        testing_support::crop(picture, field_x, field_y, field_width, field_height);
    for (const Reference& r : references()) {
        if (r.field.pixels == field.pixels) return r.seen;
    }
    return std::nullopt;
}

testing_support::Image scripted_first_turn(int scenario, char silhouette_key,
                                           std::string_view later_keys) {
    testing_support::WatchedDevice device;
    device.type(std::string{' ', silhouette_key}, 0);
    device.type(later_keys);
    testing_support::run_trainer_showing(device, scenario);
    return testing_support::current_image();
}

}  // namespace window_testing
