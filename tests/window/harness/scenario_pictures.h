// Which scenario the window shows, told by its picture field, what the program would show
// for the same keys on the scripted device, and the keys that answer it right.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tests/support/picture.h"
#include "tests/support/right_answers.h"
#include "trainer/sides.h"

namespace window_testing {

struct SeenScenario {
    int scenario = 0;  // 1 to 18
    bool silhouette = false;
    bool operator==(const SeenScenario&) const = default;
};

// The scenario whose reference picture the picture field of `picture` (640x350) equals
// exactly; none while the field is empty or half drawn.
std::optional<SeenScenario> scenario_in(const testing_support::Image& picture);

// Seen from every side: the scenario and side whose view the picture field shows exactly. Some
// vessels look the same from two sides; then the first of them in the order of all_sides.
struct SeenView {
    int scenario = 0;
    trainer::Side side = trainer::Side::starboard;
    bool operator==(const SeenView&) const = default;
};
std::optional<SeenView> view_in(const testing_support::Image& picture);
// How many pairs of scenario and side show exactly that picture field.
int views_alike(const testing_support::Image& picture);

using testing_support::right_answers;
using testing_support::RightAnswers;

// The whole screen of the program's first turn showing `scenario`: the title's space bar and
// `silhouette_key` typed at once, then `later_keys`, up to the key wait where they run out.
testing_support::Image scripted_first_turn(int scenario, char silhouette_key,
                                           std::string_view later_keys);

}  // namespace window_testing
