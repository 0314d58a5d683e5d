#include "trainer/all_sides.h"

#include <algorithm>
#include <array>
#include <compare>
#include <vector>

#include "screen/screen.h"
#include "trainer/few_sort.h"
#include "trainer/questions.h"
#include "trainer/review_schedule.h"
#include "trainer/state.h"
#include "trainer/texts.h"
#include "trainer/vessels.h"

namespace trainer {
namespace {

// In the order of the side question's answers.
constexpr std::array<Side, 4> numbered_sides{Side::ahead, Side::starboard, Side::port,
                                             Side::astern};

constexpr int heading_colour = 11;
// The side question's heading, on the row above its four sides; its prompt is the row's.
constexpr Cell heading_at{14, 4};
// The vessel and state lists, right of the side question, are numbered from this column on.
constexpr int16_t lists_column = 40;

// The lamps of a view as the eye reads them: each with its kind, colour and its rank among the
// columns and the rows the lamps stand in, in a fixed order.
struct ReadLamp {
    int column, row, kind, colour;
    auto operator<=>(const ReadLamp&) const = default;
};
using Reading = std::vector<ReadLamp>;

Reading reading_of(const VesselView& view, bool mirrored) {
    std::vector<int> xs, ys;
    for (const ViewLamp& l : view.shown()) {
        xs.push_back(l.lamp.centre.x);
        ys.push_back(l.lamp.centre.y);
    }
    const auto ranks = [](std::vector<int>& values) {
        sort_few(values.begin(), values.end());
        values.erase(std::unique(values.begin(), values.end()), values.end());
    };
    ranks(xs);
    ranks(ys);
    const auto rank = [](const std::vector<int>& values, int v) {
        return static_cast<int>(std::lower_bound(values.begin(), values.end(), v) - values.begin());
    };
    Reading read;
    for (const ViewLamp& l : view.shown()) {
        int column = rank(xs, l.lamp.centre.x);
        if (mirrored) column = static_cast<int>(xs.size()) - 1 - column;
        read.push_back(
            {column, rank(ys, l.lamp.centre.y), static_cast<int>(l.kind), l.lamp.colour});
    }
    sort_few(read.begin(), read.end());
    return read;
}

}  // namespace

void choose_every_side(Mode& mode) {
    mode.every_side = true;
    if (!mode.pick) mode.pick = draw_every_side;
}

bool seen_from_every_side() { return mode().every_side; }

int side_number(Side side) {
    const auto at = std::find(numbered_sides.begin(), numbered_sides.end(), side);
    return static_cast<int>(at - numbered_sides.begin()) + 1;
}

bool looks_alike(int scenario, Side shown, Side other) {
    if (shown == other) return true;
    const Vessel& vessel = scenario_vessel(scenario);
    const VesselView a = view_of(vessel, bearing_of(shown));
    const VesselView b = view_of(vessel, bearing_of(other));
    const Reading read = reading_of(a, false);
    if (read == reading_of(b, false)) return true;
    // Ahead and astern are mirrors whatever the lights; side on only without a tell.
    const bool end_on = (shown == Side::ahead || shown == Side::astern) &&
                        (other == Side::ahead || other == Side::astern);
    const bool beam_on = (shown == Side::starboard || shown == Side::port) &&
                         (other == Side::starboard || other == Side::port);
    return (end_on || (beam_on && !vessel.bow_told_side_on)) && read == reading_of(b, true);
}

Side side_of_number(int k) { return numbered_sides[static_cast<size_t>(k - 1)]; }

std::vector<int> look_alike_scenarios(int shown, Side side) {
    std::vector<int> alike;
    const double bearing = bearing_of(side);
    const Reading read = reading_of(view_of(scenario_vessel(shown), bearing), false);
    for (int scenario = 1; scenario <= scenario_count; ++scenario) {
        if (scenario == shown) continue;
        if (reading_of(view_of(scenario_vessel(scenario), bearing), false) == read) {
            alike.push_back(scenario);
        }
    }
    return alike;
}

bool right_for_a_look_alike(float AnswerKey::*answer, float k) {
    if (!seen_from_every_side()) return false;
    for (const int scenario :
         look_alike_scenarios(static_cast<int>(program.current_scenario), program.current_side)) {
        if (scenario_row(static_cast<float>(scenario)).answers.*answer == k) return true;
    }
    return false;
}

int draw_every_side() {
    auto& shown = program.pairs_shown;
    // Every pair shown: the list begins again.
    if (std::find(shown.begin(), shown.end(), false) == shown.end()) {
        shown = {};
        // As after the faithful list's restart, the key a asks for another picture.
        program.repeats_announced = true;
    }
    const auto previous = static_cast<int>(program.current_scenario);
    std::array<int, card_count> open{};
    size_t open_count = 0;
    for (const bool other_scenarios_only : {true, false}) {
        for (int i = 0; i < card_count; ++i) {
            if (shown[static_cast<size_t>(i)]) continue;
            if (other_scenarios_only && card_at(i).scenario == previous) continue;
            open[open_count++] = i;
        }
        if (open_count > 0) break;
    }
    screen::seed_random(screen::clock_seconds());
    const float unit = screen::random_unit();
    const auto drawn =
        std::min(static_cast<size_t>(unit * static_cast<float>(open_count)), open_count - 1);
    const int index = open[drawn];
    shown[static_cast<size_t>(index)] = true;
    const Card card = card_at(index);
    program.current_side = card.side;
    return card.scenario;
}

void draw_side_view() {
    draw_vessel_view(scenario_vessel(static_cast<int>(program.current_scenario)),
                     bearing_of(program.current_side));
}

VesselResult ask_side_question() {
    screen::locate(heading_at.row, heading_at.column);
    screen::set_colour(heading_colour);
    screen::print_text(texts().sides.heading, true);
    return ask_list_question(Question::side);
}

void clear_side_question() {
    // Its rows, from the heading down to the prompt, as far as the lists: whatever the length
    // of the edition's words.
    const auto top = static_cast<int16_t>((heading_at.row - 1) * screen::cell_height);
    const auto bottom = static_cast<int16_t>(
        question_row(Question::side).list.prompt_at.row * screen::cell_height - 1);
    const auto right = static_cast<int16_t>((lists_column - 1) * screen::cell_width - 1);
    screen::draw_line({0, top}, {right, bottom}, 0, screen::LineKind::filled_box);
}

}  // namespace trainer
