// Key scripts at each of the four questions and what they lead to: the question's end, the
// program's end or a further wait, and the bells and tones on the way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/program/question_support.h"

namespace {

using question_tests::Outcome;
using trainer::VesselResult;

enum class Asked { vessel, state, day_signal, fog_signal };

struct KeyCase {
    const char* name;
    Asked question;
    int scenario;
    std::vector<std::string> keys;
    Outcome outcome;
    const char* sounds;  // B bell, H right tone, L wrong tone
};

const std::string escape = "\x1b";
const std::string cursor_up = std::string("\0H", 2);

// The fog signal question ends at the next-vessel prompt, which the space bar leaves.
const std::vector<KeyCase> cases{
    // The vessel question: a prompt bell, no bell after a wrong answer.
    {"vessel_right", Asked::vessel, 1, {"1"}, Outcome::returned, "BH"},
    {"vessel_wrong_then_right", Asked::vessel, 1, {"2", "1"}, Outcome::returned, "BLH"},
    {"vessel_wrong_twice", Asked::vessel, 15, {"9", "1", "0"}, Outcome::returned, "BLLH"},
    {"vessel_rejected_keys_beep",
     Asked::vessel,
     1,
     {"A", "\r", "b", "-", cursor_up, "1"},
     Outcome::returned,
     "BBBBBBH"},
    {"vessel_escape_ends", Asked::vessel, 1, {escape, "1"}, Outcome::ended, "B"},
    {"vessel_escape_after_wrong_ends", Asked::vessel, 1, {"3", escape}, Outcome::ended, "BL"},
    {"vessel_a_new_picture", Asked::vessel, 1, {"a"}, Outcome::new_picture, "B"},
    {"vessel_a_after_wrong", Asked::vessel, 1, {"4", "a"}, Outcome::new_picture, "BL"},
    {"vessel_waits", Asked::vessel, 1, {}, Outcome::waiting, "B"},

    // The state question: a bell after a wrong answer.
    {"state_right", Asked::state, 1, {"1"}, Outcome::returned, "BH"},
    {"state_wrong_then_right", Asked::state, 1, {"2", "1"}, Outcome::returned, "BLBH"},
    {"state_rejected_keys_beep", Asked::state, 1, {"0", "6", "a", "1"}, Outcome::returned, "BBBBH"},
    {"state_escape_ends", Asked::state, 1, {escape}, Outcome::ended, "B"},
    {"state_no_further_for_vessel_2", Asked::state, 3, {"3"}, Outcome::returned, "BH"},
    {"state_no_further_for_vessel_3", Asked::state, 5, {"3"}, Outcome::returned, "BH"},
    {"state_no_further_after_wrong", Asked::state, 8, {"2", "3", "4"}, Outcome::returned, "BLBHBH"},

    // The further possibility of the fishing vessels not making way.
    {"further_trawler_anchor", Asked::state, 8, {"3", "4"}, Outcome::returned, "BHBH"},
    {"further_fishing_anchor", Asked::state, 10, {"3", "4"}, Outcome::returned, "BHBH"},
    {"further_waits", Asked::state, 8, {"3"}, Outcome::waiting, "BHB"},
    {"further_same_again", Asked::state, 8, {"3", "3", "4"}, Outcome::returned, "BHBBBH"},
    {"further_wrong_1", Asked::state, 8, {"3", "1", "4"}, Outcome::returned, "BHBLBH"},
    {"further_wrong_2", Asked::state, 10, {"3", "2", "4"}, Outcome::returned, "BHBLBH"},
    {"further_wrong_5", Asked::state, 8, {"3", "5", "4"}, Outcome::returned, "BHBLBH"},
    {"further_escape_beeps", Asked::state, 8, {"3", escape, "4"}, Outcome::returned, "BHBBH"},
    {"further_rejected_keys", Asked::state, 8, {"3", "0", "6", "4"}, Outcome::returned, "BHBBBH"},

    // The day signal: 0 for none; no bell after a wrong 0, a bell after a wrong shape.
    {"day_none_right", Asked::day_signal, 1, {"0"}, Outcome::returned, "BH"},
    {"day_shape_wrong_for_none", Asked::day_signal, 1, {"3", "0"}, Outcome::returned, "BLBH"},
    {"day_shape_right", Asked::day_signal, 3, {"2"}, Outcome::returned, "BH"},
    {"day_none_wrong", Asked::day_signal, 3, {"0", "2"}, Outcome::returned, "BLH"},
    {"day_none_wrong_twice", Asked::day_signal, 16, {"0", "0", "3"}, Outcome::returned, "BLLH"},
    {"day_shape_wrong", Asked::day_signal, 16, {"1", "3"}, Outcome::returned, "BLBH"},
    {"day_rejected_keys",
     Asked::day_signal,
     3,
     {"9", "a", cursor_up, "2"},
     Outcome::returned,
     "BBBBH"},
    {"day_escape_ends", Asked::day_signal, 3, {escape}, Outcome::ended, "B"},

    // Scenario 17 wants shapes 1 and 6 in either order.
    {"two_signals_1_6", Asked::day_signal, 17, {"1", "6"}, Outcome::returned, "BHH"},
    {"two_signals_6_1", Asked::day_signal, 17, {"6", "1"}, Outcome::returned, "BHH"},
    {"two_signals_waits_for_second", Asked::day_signal, 17, {"6"}, Outcome::waiting, "BH"},
    {"two_signals_repeat_beeps", Asked::day_signal, 17, {"1", "1", "6"}, Outcome::returned, "BHBH"},
    {"two_signals_wrong_second", Asked::day_signal, 17, {"1", "3", "6"}, Outcome::returned, "BHLH"},
    {"two_signals_zero_second", Asked::day_signal, 17, {"6", "0", "1"}, Outcome::returned, "BHLH"},
    {"two_signals_zero_first", Asked::day_signal, 17, {"0", "1", "6"}, Outcome::returned, "BLBHH"},
    {"two_signals_wrong_first", Asked::day_signal, 17, {"4", "6", "1"}, Outcome::returned, "BLBHH"},
    {"two_signals_escape_first_ends", Asked::day_signal, 17, {escape}, Outcome::ended, "B"},
    {"two_signals_escape_second_beeps",
     Asked::day_signal,
     17,
     {"1", escape, "6"},
     Outcome::returned,
     "BHBH"},
    {"two_signals_rejected_second",
     Asked::day_signal,
     17,
     {"1", "9", "6"},
     Outcome::returned,
     "BHBH"},

    // The fog signal: then the closing bell and the next-vessel prompt's bell.
    {"fog_right", Asked::fog_signal, 1, {"1", " "}, Outcome::returned, "BHBB"},
    {"fog_wrong_then_right", Asked::fog_signal, 15, {"4", "3", " "}, Outcome::returned, "BLBHBB"},
    {"fog_rejected_keys",
     Asked::fog_signal,
     16,
     {"0", "5", "a", "4", " "},
     Outcome::returned,
     "BBBBHBB"},
    {"fog_escape_ends", Asked::fog_signal, 1, {escape}, Outcome::ended, "B"},
    {"fog_waits_at_next_vessel", Asked::fog_signal, 1, {"1"}, Outcome::waiting, "BHBB"},
};

std::function<VesselResult()> question_of(Asked asked) {
    switch (asked) {
        case Asked::vessel:
            return trainer::ask_vessel_question;
        case Asked::state:
            return question_tests::answered_after(trainer::ask_state_question);
        case Asked::day_signal:
            return question_tests::answered_after(trainer::ask_day_signal_question);
        case Asked::fog_signal:
            return question_tests::answered_after(trainer::ask_fog_signal_question);
    }
    return {};
}

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class QuestionKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(QuestionKeys, LeadToTheirOutcomeWithTheirSounds) {
    const KeyCase& c = GetParam();
    question_tests::WatchedDevice device;
    const auto run =
        question_tests::run_question(device, c.scenario, question_of(c.question), c.keys);
    EXPECT_EQ(run.outcome, c.outcome);
    EXPECT_EQ(question_tests::sound_letters(device), c.sounds);
    // The right tone lasts 66 periods of the 2048/1193182 s timer, the wrong one 264.
    for (const screen::RecordedSound& s : device.sounds()) {
        if (s.kind != screen::RecordedSound::Kind::tone) continue;
        EXPECT_NEAR(s.length, (s.frequency == 900 ? 66 : 264) * 2048 / 1193182.0, 1e-6);
    }
    if (c.outcome == Outcome::ended) {
        EXPECT_EQ(run.end.exit_code, 0);
        EXPECT_TRUE(run.end.message.empty());
        if (c.keys.front() == escape) {
            // At once: right after the prompt's bell, no confirmation asked.
            EXPECT_LT(run.end.at - device.sounds().back().start, 0.05);
        }
    }
    if (c.outcome != Outcome::waiting) {
        // Every key up to the deciding one was taken, none beyond it.
        const size_t unused = c.outcome == Outcome::ended && c.keys.back() != escape ? 1 : 0;
        EXPECT_EQ(device.keys_waiting(), unused);
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, QuestionKeys, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<KeyCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace

namespace {

// A rejected key beeps and leaves the screen as it was.
TEST(QuestionKeys, RejectedKeysChangeNothingOnScreen) {
    struct Wait {
        Asked question;
        int scenario;
        std::vector<std::string> before;  // keys that lead to the wait
        std::vector<std::string> rejected;
    };
    const std::vector<Wait> waits{
        {Asked::vessel, 1, {}, {"A", "\r", cursor_up}},
        {Asked::vessel, 1, {"5"}, {"z", "/"}},
        {Asked::state, 1, {}, {"0", "6", "x"}},
        {Asked::state, 8, {"3"}, {"6", escape}},
        {Asked::day_signal, 3, {}, {"9", "a"}},
        {Asked::day_signal, 3, {"0"}, {"9"}},
        {Asked::day_signal, 17, {"1"}, {"9", escape}},
        {Asked::fog_signal, 1, {}, {"0", "5", cursor_up}},
    };
    for (const Wait& w : waits) {
        question_tests::WatchedDevice plain;
        question_tests::run_question(plain, w.scenario, question_of(w.question), w.before);
        const std::vector<uint8_t> expected = question_tests::screen_copy();
        const std::string plain_sounds = question_tests::sound_letters(plain);

        question_tests::WatchedDevice beeped;
        std::vector<std::string> keys = w.before;
        keys.insert(keys.end(), w.rejected.begin(), w.rejected.end());
        const auto run =
            question_tests::run_question(beeped, w.scenario, question_of(w.question), keys);
        EXPECT_EQ(run.outcome, Outcome::waiting);
        EXPECT_TRUE(question_tests::screen_copy() == expected)
            << "question " << static_cast<int>(w.question) << ", scenario " << w.scenario;
        EXPECT_EQ(question_tests::sound_letters(beeped),
                  plain_sounds + std::string(w.rejected.size(), 'B'));
    }
}

}  // namespace
