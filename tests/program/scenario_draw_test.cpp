// The random draw of the scenarios: one seed from the clock per call, no repeat within a list
// cycle, the restart of the list with its one-time message and the silhouette question.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "screen/readback.h"
#include "screen/screen.h"
#include "screen/scripted/scripted_device.h"
#include "tests/support/cells.h"
#include "tests/support/run.h"
#include "trainer/state.h"
#include "trainer/trainer.h"

namespace {

using screen::ScriptedDevice;
using testing_support::run_on;
using trainer::program;

constexpr int32_t noon = 12 * 360000;
constexpr int32_t last_hundredth_of_day = 8639999;

// vessel, state, day signal, fog signal of scenarios 1 to 18.
constexpr std::array<std::array<float, 4>, 18> expected_answers = {{
    {1, 1, 0, 1},
    {2, 2, 2, 2},
    {2, 3, 2, 2},
    {3, 2, 6, 2},
    {3, 3, 6, 2},
    {4, 1, 5, 2},
    {5, 2, 7, 2},
    {5, 3, 7, 2},
    {6, 2, 8, 2},
    {6, 3, 8, 2},
    {7, 1, 0, 2},
    {8, 1, 0, 2},
    {8, 1, 4, 2},
    {9, 1, 0, 1},
    {0, 4, 1, 3},
    {0, 5, 3, 4},
    {3, 4, 6, 2},
    {9, 4, 1, 3},
}};

ScriptedDevice device_at(int32_t start_hundredths) {
    ScriptedDevice::Options options;
    options.start_hundredths = start_hundredths;
    return ScriptedDevice(options);
}

void set_up_screen() {
    screen::set_graphics_mode(9);
    screen::clear_screen();
    screen::set_colour(15, 9);
}

int grey_pixels_in_picture_field() {
    int count = 0;
    for (int y = 41; y < 175; ++y) {
        for (int x = 21; x < 300; ++x) count += screen::pixel_attribute(x, y) == 8;
    }
    return count;
}

// Entries 1 to asked_count hold the list; the rest are empty.
void expect_list(const std::vector<float>& shown) {
    ASSERT_EQ(program.asked_count, static_cast<int16_t>(shown.size()));
    for (size_t i = 1; i < program.asked_list.size(); ++i) {
        EXPECT_EQ(program.asked_list[i], i <= shown.size() ? shown[i - 1] : 0.0f) << "entry " << i;
    }
}

class ScenarioDraw : public ::testing::Test {
protected:
    void SetUp() override { program = trainer::TrainerState{}; }
};

TEST_F(ScenarioDraw, ACycleShowsEveryScenarioOnceWithItsAnswers) {
    for (int32_t start : {noon, noon + 12345, 0, last_hundredth_of_day - 5}) {
        SCOPED_TRACE(start);
        program = trainer::TrainerState{};
        ScriptedDevice device = device_at(start);
        std::vector<float> shown;
        run_on(device, [&] {
            set_up_screen();
            for (int turn = 1; turn <= 18; ++turn) {
                trainer::next_scenario();
                const float s = program.current_scenario;
                ASSERT_TRUE(s >= 1 && s <= 18 && s == std::floor(s)) << s;
                const auto& answers = expected_answers[static_cast<size_t>(s) - 1];
                EXPECT_EQ(program.answer_key.vessel, answers[0]) << "scenario " << s;
                EXPECT_EQ(program.answer_key.state, answers[1]) << "scenario " << s;
                EXPECT_EQ(program.answer_key.day_signal, answers[2]) << "scenario " << s;
                EXPECT_EQ(program.answer_key.fog_signal, answers[3]) << "scenario " << s;
                shown.push_back(s);
                expect_list(shown);
            }
        });
        std::vector<float> sorted = shown;
        std::sort(sorted.begin(), sorted.end());
        std::vector<float> all(18);
        std::iota(all.begin(), all.end(), 1.0f);
        EXPECT_EQ(sorted, all);
        EXPECT_FALSE(program.repeats_announced);
    }
}

// The scenario that a call must give for a list: the first draw, after seeding once with the
// clock, that is not yet in the list. Also the next random number after those draws.
struct Replay {
    float scenario = 0;
    int draws = 0;
    float next_random = 0;
};

Replay replay_draw(int32_t start, const std::vector<float>& listed) {
    ScriptedDevice device = device_at(start);
    Replay replay;
    run_on(device, [&] {
        set_up_screen();
        screen::seed_random(screen::clock_seconds());
        do {
            replay.scenario = std::floor(screen::random_unit() * 18.0f) + 1.0f;
            ++replay.draws;
        } while (std::find(listed.begin(), listed.end(), replay.scenario) != listed.end());
        replay.next_random = screen::random_unit();
    });
    return replay;
}

TEST_F(ScenarioDraw, RedrawsContinueTheSequenceOfOneSeed) {
    struct Case {
        const char* what;
        std::vector<float> listed;
    };
    std::vector<Case> cases = {{"first call of the run", {}},
                               {"middle of a cycle", {4, 18, 1, 9, 12, 7, 3, 15, 16}}};
    // The last call of a cycle, for every scenario that can be the missing one.
    for (float missing = 1; missing <= 18; ++missing) {
        Case last{"last call of a cycle", {}};
        for (float s = 18; s >= 1; --s) {
            if (s != missing) last.listed.push_back(s);
        }
        cases.push_back(last);
    }
    int redrawn = 0;
    for (const Case& c : cases) {
        for (int32_t start : {noon + 777, 3 * 360000 + 4242}) {
            SCOPED_TRACE(testing::Message()
                         << c.what << ", " << c.listed.size() << " listed, start " << start);
            const Replay expected = replay_draw(start, c.listed);
            program = trainer::TrainerState{};
            for (size_t i = 0; i < c.listed.size(); ++i) program.asked_list[i + 1] = c.listed[i];
            program.asked_count = static_cast<int16_t>(c.listed.size());
            ScriptedDevice device = device_at(start);
            float next_random = 0;
            run_on(device, [&] {
                set_up_screen();
                trainer::next_scenario();
                next_random = screen::random_unit();
            });
            EXPECT_EQ(program.current_scenario, expected.scenario);
            EXPECT_EQ(next_random, expected.next_random) << "the draws took another sequence";
            std::vector<float> list = c.listed;
            list.push_back(expected.scenario);
            expect_list(list);
            if (expected.draws > 1) ++redrawn;
        }
    }
    // The cases must exercise the redraw, or they would prove nothing about it.
    EXPECT_GT(redrawn, 10);
}

// Notes, at every key the program takes, what the restart shows while it waits.
class WatchingDevice : public ScriptedDevice {
public:
    using ScriptedDevice::ScriptedDevice;

    struct Seen {
        bool message;
        bool row_17_blank;
        std::string question;
    };
    std::vector<Seen> seen;

    std::string next_key() override {
        std::string key = ScriptedDevice::next_key();
        if (!key.empty()) {
            seen.push_back({bool(testing_support::shows(17, 26, "ab jetzt Wiederholungen !", 11)),
                            testing_support::cells_blank(17, 25, 30),
                            testing_support::text_at(20, 27, 23)});
        }
        return key;
    }
};

TEST_F(ScenarioDraw, RestartAnnouncesRepeatsOnceAndAsksForSilhouettesEachTime) {
    ScriptedDevice::Options options;
    options.start_hundredths = noon + 4711;
    WatchingDevice device(options);
    // Unexpected keys first: the question takes only a lower-case o or m.
    device.type("xMm", 0);
    device.type("Oo", 0);
    std::vector<float> shown;
    run_on(device, [&] {
        set_up_screen();
        for (int call = 1; call <= 37; ++call) {
            // The picture field as a new turn finds it.
            screen::draw_line({21, 41}, {299, 174}, 1, screen::LineKind::filled_box);
            trainer::next_scenario();
            shown.push_back(program.current_scenario);
            if (call == 19 || call == 37) {
                SCOPED_TRACE(call);
                expect_list({program.current_scenario});
                EXPECT_TRUE(program.repeats_announced);
                EXPECT_TRUE(testing_support::cells_blank(17, 25, 30));
                EXPECT_TRUE(testing_support::cells_blank(20, 25, 25));
            }
            if (call == 19) {
                EXPECT_EQ(program.silhouette_mode, trainer::SilhouetteMode::with);
                EXPECT_GT(grey_pixels_in_picture_field(), 0) << "the answer m applies at once";
            }
            if (call == 37) {
                EXPECT_EQ(program.silhouette_mode, trainer::SilhouetteMode::without);
                EXPECT_EQ(grey_pixels_in_picture_field(), 0) << "the answer o applies at once";
            }
        }
    });
    ASSERT_EQ(shown.size(), 37u);
    ASSERT_EQ(device.seen.size(), 5u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(device.seen[i].message) << "first restart, key " << i;
        EXPECT_EQ(device.seen[i].question, "ohne / mit Silhouette ?");
    }
    for (size_t i = 3; i < 5; ++i) {
        EXPECT_TRUE(device.seen[i].row_17_blank) << "second restart, key " << i;
        EXPECT_EQ(device.seen[i].question, "ohne / mit Silhouette ?");
    }
    // The second cycle, begun by call 19, again holds each scenario once.
    std::vector<float> second(shown.begin() + 18, shown.begin() + 36);
    EXPECT_EQ(std::count(second.begin(), second.end(), shown[18]), 1);
    std::sort(second.begin(), second.end());
    EXPECT_EQ(std::unique(second.begin(), second.end()), second.end());
}

// Every picture counts, also one the user turned away from with the key a.
TEST_F(ScenarioDraw, AnotherPictureCountsAsAsked) {
    for (int requests : {17, 18}) {
        SCOPED_TRACE(requests);
        ScriptedDevice device = device_at(noon + 999);
        // Title, without silhouettes, continue after the first picture, then only new pictures.
        device.type(" o ", 0);
        device.type(std::string(static_cast<size_t>(requests), 'a'), 0);
        const testing_support::RunEnd end = testing_support::run_trainer(device);
        ASSERT_FALSE(end.ended);
        EXPECT_EQ(device.keys_waiting(), 0u);
        if (requests == 17) {
            // Waiting at the vessel question of the 18th picture: the list is full, no repeat.
            std::vector<float> listed(program.asked_list.begin() + 1,
                                      program.asked_list.begin() + 19);
            expect_list(listed);
            std::sort(listed.begin(), listed.end());
            EXPECT_EQ(std::unique(listed.begin(), listed.end()), listed.end());
            EXPECT_FALSE(program.repeats_announced);
        } else {
            // The 19th picture restarts the list and waits at the silhouette question.
            EXPECT_TRUE(program.repeats_announced);
            EXPECT_EQ(program.asked_count, 0);
            EXPECT_TRUE(testing_support::shows(17, 26, "ab jetzt Wiederholungen !", 11));
            EXPECT_EQ(testing_support::text_at(20, 27, 23), "ohne / mit Silhouette ?");
        }
    }
}

}  // namespace
