// The line practice mode shows after each turn, written here from the collision regulations:
// the rule that prescribes what the picture shows and its lights, in both editions, each held
// against the lamps the picture really draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "screen/readback.h"
#include "screen/screen.h"
#include "screen/scripted/scripted_device.h"
#include "tests/support/run.h"
#include "trainer/catalogue.h"
#include "trainer/state.h"
#include "trainer/texts.h"

namespace {

constexpr int white = 15, red = 12, green = 10, yellow = 14;
using Colours = std::vector<int>;

struct Line {
    int scenario;
    const char* english;
    const char* german;
    // The lights the line names that stand in one vertical line, from the top; empty where it
    // names none.
    Colours in_a_line;
};

// Rules 23 to 30 (the rule numbers are the same in both regulations). Where a rule has
// sub-paragraphs that the picture shows separately, they are named: 27(b)(iii) the masthead
// light, sidelights and sternlight when making way, 27(b)(iv) and 29(a)(iii) the anchor lights
// of Rule 30, 29(a)(ii) the sidelights and sternlight of a pilot vessel underway, 25(c) the
// all-round red over green at the masthead of a sailing vessel.
const Line lines[] = {
    {1, "Rule 23(a): 2 masthead lights", "Regel 23 a): 2 Topplichter", {}},
    {2, "Rule 27(a): 2 all-round red lights", "Regel 27 a): 2 rote Rundumlichter", {red, red}},
    {3, "Rule 27(a): 2 all-round red lights", "Regel 27 a): 2 rote Rundumlichter", {red, red}},
    {4,
     "Rule 27(b)(i), (iii): red-white-red",
     "Regel 27 b) i), iii): rot-wei\xe1-rot",
     {red, white, red}},
    {5, "Rule 27(b)(i): red-white-red", "Regel 27 b) i): rot-wei\xe1-rot", {red, white, red}},
    {6, "Rule 28: 3 all-round red lights", "Regel 28: 3 rote Rundumlichter", {red, red, red}},
    {7,
     "Rule 26(b): green over white",
     "Regel 26 b): gr\x81n \x81"
     "ber wei\xe1",
     {green, white}},
    {8,
     "Rule 26(b): green over white",
     "Regel 26 b): gr\x81n \x81"
     "ber wei\xe1",
     {green, white}},
    {9,
     "Rule 26(c): red over white",
     "Regel 26 c): rot \x81"
     "ber wei\xe1",
     {red, white}},
    {10,
     "Rule 26(c): red over white",
     "Regel 26 c): rot \x81"
     "ber wei\xe1",
     {red, white}},
    {11,
     "Rule 25(a), (c): red over green",
     "Regel 25 a), c): rot \x81"
     "ber gr\x81n",
     {red, green}},
    {12,
     "Rule 24(a): 2 masthead lights in a line",
     "Regel 24 a): 2 Topplichter senkrecht",
     {white, white}},
    {13,
     "Rule 24(a): 3 masthead lights in a line",
     "Regel 24 a): 3 Topplichter senkrecht",
     {white, white, white}},
    {14,
     "Rule 29(a)(i), (ii): white over red",
     "Regel 29 a) i), ii): wei\xe1 \x81"
     "ber rot",
     {white, red}},
    {15, "Rule 30(a): 2 anchor lights", "Regel 30 a): 2 Ankerlichter", {}},
    {16, "Rule 30(d): anchor lights, 2 red", "Regel 30 d): Ankerlichter, 2 rote", {red, red}},
    {17,
     "Rule 27(b)(iv), 30: red-white-red",
     "Regel 27 b) iv), 30: rot-wei\xe1-rot",
     {red, white, red}},
    {18,
     "Rule 29(a)(i), (iii), 30: white over red",
     "Regel 29 a) i), iii), 30: wei\xe1 \x81"
     "ber rot",
     {white, red}},
};

// The row practice mode writes on: row 14 from column 40 to the end.
constexpr size_t line_cells = 41;

std::string shown_line(screen::Edition edition, int scenario) {
    const trainer::Texts::Practice& t = trainer::texts_of(edition).practice;
    const auto at = static_cast<size_t>(scenario);
    return std::string(t.rules[at]) + ": " + std::string(t.lights[at]);
}

TEST(PracticeLines, NameTheRuleAndTheLightsAndFitTheirRow) {
    ASSERT_EQ(std::size(lines), static_cast<size_t>(trainer::scenario_count));
    for (const Line& line : lines) {
        SCOPED_TRACE(line.scenario);
        for (const auto& [edition, expected] : {std::pair{screen::Edition::english, line.english},
                                                std::pair{screen::Edition::german, line.german}}) {
            const std::string shown = shown_line(edition, line.scenario);
            EXPECT_EQ(shown, expected);
            EXPECT_LE(shown.size(), line_cells) << shown;
        }
    }
}

struct SeenLamp {
    int x, y, colour;
};

// The lamps of a scenario's picture without silhouette, found on the screen: each lamp a small
// patch of one lit colour, told apart from the next by the background between them.
std::vector<SeenLamp> lamps_of(int scenario) {
    screen::ScriptedDevice device;
    std::vector<SeenLamp> lamps;
    testing_support::run_on(device, [&] {
        trainer::program.silhouette_mode = trainer::SilhouetteMode::without;
        trainer::draw_scenario_picture(trainer::scenario_row(static_cast<float>(scenario)));
        const uint8_t* a = screen::attributes();
        const int w = screen::screen_width, h = screen::screen_height;
        std::vector<bool> taken(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const int colour = a[y * w + x];
                if (colour == 0 || taken[static_cast<size_t>(y) * w + x]) continue;
                int left = x, right = x, top = y, bottom = y;
                std::vector<std::pair<int, int>> open{{x, y}};
                taken[static_cast<size_t>(y) * w + x] = true;
                while (!open.empty()) {
                    const auto [px, py] = open.back();
                    open.pop_back();
                    left = std::min(left, px), right = std::max(right, px);
                    top = std::min(top, py), bottom = std::max(bottom, py);
                    for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                        const int nx = px + dx, ny = py + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const size_t at = static_cast<size_t>(ny) * w + nx;
                        if (taken[at] || a[at] != colour) continue;
                        taken[at] = true;
                        open.push_back({nx, ny});
                    }
                }
                // Two lamps run together would make a larger patch.
                EXPECT_LE(right - left, 7) << scenario << " at " << x << "," << y;
                EXPECT_LE(bottom - top, 7) << scenario << " at " << x << "," << y;
                lamps.push_back({(left + right) / 2, (top + bottom) / 2, colour});
            }
        }
    });
    return lamps;
}

// The groups of lamps one above the other, close together, each from the top.
std::vector<Colours> lines_of_lamps(std::vector<SeenLamp> lamps) {
    std::sort(lamps.begin(), lamps.end(),
              [](const SeenLamp& a, const SeenLamp& b) { return a.y < b.y; });
    std::vector<Colours> groups;
    std::vector<bool> used(lamps.size());
    for (size_t i = 0; i < lamps.size(); ++i) {
        if (used[i]) continue;
        Colours group{lamps[i].colour};
        int below = lamps[i].y;
        for (size_t j = i + 1; j < lamps.size(); ++j) {
            if (used[j] || std::abs(lamps[j].x - lamps[i].x) > 1) continue;
            if (lamps[j].y - below > 14) break;
            used[j] = true;
            group.push_back(lamps[j].colour);
            below = lamps[j].y;
        }
        if (group.size() > 1) groups.push_back(group);
    }
    return groups;
}

TEST(PracticeLines, TheLightsInALineAreThoseThePictureShows) {
    for (const Line& line : lines) {
        SCOPED_TRACE(line.scenario);
        const std::vector<SeenLamp> lamps = lamps_of(line.scenario);
        ASSERT_FALSE(lamps.empty());
        const std::vector<Colours> groups = lines_of_lamps(lamps);
        if (!line.in_a_line.empty()) {
            EXPECT_NE(std::find(groups.begin(), groups.end(), line.in_a_line), groups.end());
        }
        for (const Colours& group : groups) {
            // No other light of the picture stands with red in a vertical line: that would be
            // a signal the line does not name. The sternlight under the towing light is the
            // one pair of another kind.
            if (group == line.in_a_line || group == Colours{yellow, white}) continue;
            ADD_FAILURE() << "a line of " << group.size() << " lamps the line does not name";
        }
    }
}

// The two lines without a vertical group: the masthead lights of a power-driven vessel, the
// after one higher (Annex I 2(a)(ii)), over her sidelight; the two anchor lights alone, the
// forward one higher (Annex I 2(k)). The bow is to the right.
TEST(PracticeLines, MastheadAndAnchorLightsAreThoseThePictureShows) {
    const auto whites = [](const std::vector<SeenLamp>& lamps) {
        std::vector<SeenLamp> found;
        for (const SeenLamp& lamp : lamps) {
            if (lamp.colour == white) found.push_back(lamp);
        }
        std::sort(found.begin(), found.end(),
                  [](const SeenLamp& a, const SeenLamp& b) { return a.x < b.x; });
        return found;
    };
    const std::vector<SeenLamp> power = lamps_of(1);
    int sidelight_y = 0;
    for (const SeenLamp& lamp : power) {
        if (lamp.colour == green) sidelight_y = lamp.y;
    }
    std::vector<SeenLamp> masthead;
    for (const SeenLamp& lamp : whites(power)) {
        if (lamp.y < sidelight_y) masthead.push_back(lamp);
    }
    ASSERT_EQ(masthead.size(), 2u);
    EXPECT_LT(masthead[0].y, masthead[1].y);

    const std::vector<SeenLamp> anchored = lamps_of(15);
    const std::vector<SeenLamp> anchor = whites(anchored);
    EXPECT_EQ(anchored.size(), 2u);
    ASSERT_EQ(anchor.size(), 2u);
    EXPECT_GT(anchor[0].y, anchor[1].y);
}

}  // namespace
