// A student who answers every key wait from the choices the program offers and the answer key
// of the scenario drawn: right, except where told to answer a question wrong first. It notes
// the scenario of every turn and can look at every frame shown.
#pragma once

#include <functional>
#include <set>
#include <vector>

#include "screen/scripted/scripted_device.h"
#include "trainer/sides.h"

namespace testing_support {

class PracticeStudent : public screen::ScriptedDevice {
public:
    struct Habits {
        int turns = 1;                        // it leaves at the next-vessel bar of this turn
        std::set<int> always_missed;          // scenarios whose day signal it gets wrong first
        bool misses_everything_once = false;  // one wrong answer at every question
    };

    PracticeStudent(screen::ScriptedDevice::Options options, Habits habits);

    // The scenario of each turn, in order, and the side it was seen from.
    const std::vector<int>& turns() const { return turns_; }
    const std::vector<trainer::Side>& sides() const { return sides_; }
    // Called at every frame shown.
    std::function<void()> at_present;

    void present(const screen::Frame& frame) override;
    void offer_choices(const screen::Choices& choices) override;

private:
    // The student who always misses a scenario misses it at the day signal.
    void answer(char right, char wrong, bool where_it_misses = false);

    Habits habits_;
    std::vector<int> turns_;
    std::vector<trainer::Side> sides_;
    bool missed_in_turn_ = false;
    std::string last_question_;
};

}  // namespace testing_support
