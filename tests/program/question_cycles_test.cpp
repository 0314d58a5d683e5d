// A student who reads the screen like a user and answers from the answer key, some answers
// wrong first, plays through several list cycles.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "screen/readback.h"
#include "tests/program/question_support.h"
#include "tests/support/screen_waits.h"

namespace {

using testing_support::text_at;
using testing_support::Wait;
using testing_support::wait_on_screen;
using trainer::state;

std::string digit(float value) { return std::string(1, static_cast<char>('0' + value)); }

struct Draw {
    int scenario;
    bool hint_shown;
};

class Student : public question_tests::WatchedDevice {
public:
    explicit Student(int turns_to_play) : turns_to_play_(turns_to_play) {}

    std::string next_key() override {
        if (keys_waiting() == 0) {
            const std::string key = answer();
            if (!key.empty()) add_key(now(), key);
        }
        return ScriptedDevice::next_key();
    }

    std::vector<Draw> draws;
    int turns_completed = 0;
    int pictures_asked_for = 0;
    int wrong_answers = 0;
    std::vector<std::string> faults;

private:
    std::string answer() {
        Wait wait = wait_on_screen();
        // After a repeated first shape the second day-signal wait shows no text at all.
        if (wait == Wait::unknown && last_wait_ == Wait::second_day) wait = Wait::second_day;
        attempt_ = wait == last_wait_ ? attempt_ + 1 : 1;
        last_wait_ = wait;
        check_screen();
        // Another picture shows the vessel question again: a new question, not a retry.
        const bool fresh_picture = wait == Wait::vessel && new_draw();
        if (fresh_picture) attempt_ = 1;
        // A wait that takes key after key without moving on is a fault, not a long run.
        if (attempt_ > 20) {
            faults.push_back(std::string("no way on from the ") + testing_support::wait_name(wait) +
                             " wait, after " + std::to_string(draws.size()) + " draws");
            return "";
        }
        const trainer::AnswerKey& key = state.answer_key;
        const bool wrong_first = attempt_ == 1 && chance(0.3);
        switch (wait) {
            case Wait::continue_bar:
                if (banner_.empty()) banner_ = banner();
                return " ";
            case Wait::next_vessel:
                if (attempt_ == 1) ++turns_completed;
                return " ";
            case Wait::silhouette:
                return chance(0.5) ? "o" : "m";
            case Wait::vessel:
                if (fresh_picture) {
                    if (turns_completed >= turns_to_play_) return "";
                    if (chance(0.1)) {
                        ++pictures_asked_for;
                        return "a";
                    }
                }
                return wrong_first ? other_digit(key.vessel, 0, 9) : digit(key.vessel);
            case Wait::state:
                return wrong_first ? other_digit(key.state, 1, 5) : digit(key.state);
            case Wait::further:
                if (wrong_first) return chance(0.5) ? "3" : other_digit(4, 1, 5);
                return "4";
            case Wait::day:
                if (state.current_scenario == 17) {
                    first_shape_ = wrong_first ? other_digit(6, 2, 5) : chance(0.5) ? "1" : "6";
                    return first_shape_;
                }
                if (wrong_first) {
                    return key.day_signal == 0 || chance(0.5) ? other_digit(key.day_signal, 1, 8)
                                                              : "0";
                }
                return digit(key.day_signal);
            case Wait::second_day:
                if (wrong_first) return chance(0.5) ? first_shape_ : "3";
                return first_shape_ == "1" ? "6" : "1";
            case Wait::fog:
                return wrong_first ? other_digit(key.fog_signal, 1, 4) : digit(key.fog_signal);
            case Wait::quit:  // this student never presses Escape
            case Wait::unknown:
                break;
        }
        faults.push_back("a wait the student does not know, after " + std::to_string(draws.size()) +
                         " draws");
        return "";
    }

    bool new_draw() {
        if (state.asked_count == last_count_) return false;
        last_count_ = state.asked_count;
        draws.push_back({static_cast<int>(state.current_scenario),
                         text_at(15, 57, 6) == " oder " && text_at(15, 63, 1) == "a"});
        return true;
    }

    // Nothing scrolled (banner and picture-field outline in place), nothing below the prompt
    // bar, the cursor inside the text window.
    void check_screen() {
        const std::string where = " at draw " + std::to_string(draws.size());
        if (!banner_.empty() && banner() != banner_) faults.push_back("banner changed" + where);
        for (int x = 20; x <= 300; ++x) {
            if (screen::pixel_attribute(x, 40) != 11 || screen::pixel_attribute(x, 175) != 11) {
                if (!banner_.empty() && draws.size() > 0) {
                    faults.push_back("picture outline broken" + where);
                }
                break;
            }
        }
        for (int y = 338; y < screen::screen_height; ++y) {
            for (int x = 0; x < screen::screen_width; ++x) {
                if (screen::pixel_attribute(x, y) != 0) {
                    faults.push_back("drawn below the prompt bar" + where);
                    return;
                }
            }
        }
        if (screen::text_cursor().row > 24) faults.push_back("cursor below row 24" + where);
    }

    static std::vector<int> banner() {
        std::vector<int> pixels;
        for (int y = 0; y < 36; ++y) {
            for (int x = 0; x < screen::screen_width; ++x) {
                pixels.push_back(screen::pixel_attribute(x, y));
            }
        }
        return pixels;
    }

    bool chance(double p) { return std::uniform_real_distribution<>(0, 1)(random_) < p; }

    std::string other_digit(float right, int lowest, int highest) {
        for (;;) {
            const int d = std::uniform_int_distribution<>(lowest, highest)(random_);
            if (d != right) {
                ++wrong_answers;
                return digit(static_cast<float>(d));
            }
        }
    }

    int turns_to_play_;
    std::mt19937 random_{20240517};
    Wait last_wait_ = Wait::unknown;
    int attempt_ = 0;
    int16_t last_count_ = -1;
    std::string first_shape_;
    std::vector<int> banner_;
};

TEST(ListCycles, AStudentPlaysThreeCyclesAndMore) {
    constexpr int cycles = 3;
    Student student(cycles * 18 + 2);
    const auto end = testing_support::run_trainer(student);
    EXPECT_FALSE(end.ended) << end.message;
    EXPECT_FALSE(end.idle_limit);
    for (const std::string& fault : student.faults) ADD_FAILURE() << fault;
    ASSERT_GT(static_cast<int>(student.draws.size()), cycles * 18);
    EXPECT_EQ(student.turns_completed, cycles * 18 + 2);
    EXPECT_GT(student.pictures_asked_for, 2) << "the key a was tried";
    EXPECT_GT(student.wrong_answers, 20);

    for (int cycle = 0; cycle < cycles; ++cycle) {
        std::set<int> shown;
        for (int i = 0; i < 18; ++i) {
            const Draw& d = student.draws[cycle * 18 + i];
            shown.insert(d.scenario);
            EXPECT_EQ(d.hint_shown, cycle > 0) << "cycle " << cycle << ", draw " << i;
        }
        EXPECT_EQ(shown.size(), 18u) << "every scenario once in cycle " << cycle;
    }
}

}  // namespace
