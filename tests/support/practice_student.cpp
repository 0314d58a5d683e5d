/*
 * Plays the learner at the keyboard: each offer of choices is recognised by its question text, and
 * a key for it is added to the script at the device's present time. The right keys come from the
 * answer key of the scenario current at that moment, and answer() decides whether a wrong one goes
 * first. The last question seen tells a repeat from a new question, so it is updated only after
 * the key is chosen.
 */
#include "tests/support/practice_student.h"

#include <string>

#include "tests/support/right_answers.h"
#include "trainer/all_sides.h"
#include "trainer/state.h"
#include "trainer/texts.h"

namespace testing_support {

namespace {

// A digit from lowest to highest other than `right` (and `also_not`).
char other_digit(char right, char lowest, char highest, char also_not = 0) {
    // Takes the lowest digit that fits: right '4' and also_not '1' within '1' to '5' give '2'. The
    // default also_not of 0 is no digit character and rules nothing out.
    for (char c = lowest; c <= highest; ++c) {
        if (c != right && c != also_not) return c;
    }
    return right;
}

// A right or a wrong answer to the side question; where every side looks alike, none is wrong.
char side_key(bool right) {
    const auto shown = trainer::program.current_side;
    const auto scenario = static_cast<int>(trainer::program.current_scenario);
    for (int k = 1; k <= 4; ++k) {
        // Counting starts at 1, so the right key may name another side than the one shown: if
        // sides 1 and 3 look alike and 3 is shown, the key is '1'.
        if (trainer::looks_alike(scenario, shown, trainer::side_of_number(k)) == right) {
            return static_cast<char>('0' + k);
        }
    }
    return static_cast<char>('0' + trainer::side_number(shown));
}

}  // namespace

PracticeStudent::PracticeStudent(screen::ScriptedDevice::Options options, Habits habits)
    : ScriptedDevice(options), habits_(std::move(habits)) {}

void PracticeStudent::present(const screen::Frame& frame) {
    ScriptedDevice::present(frame);
    if (at_present) at_present();
}

void PracticeStudent::answer(char right, char wrong, bool where_it_misses) {
    const int scenario = static_cast<int>(trainer::program.current_scenario);
    // The offer being answered is read back from the base class, so offer_choices must call the
    // base class first.
    const bool asked_again = last_question_ == offered().back().choices.question;
    const bool miss = where_it_misses && !asked_again && !missed_in_turn_ &&
                      habits_.always_missed.contains(scenario);
    if ((habits_.misses_everything_once && !asked_again) || miss) {
        missed_in_turn_ = true;
        add_key(now(), std::string(1, wrong));
    } else {
        add_key(now(), std::string(1, right));
    }
}

void PracticeStudent::offer_choices(const screen::Choices& choices) {
    ScriptedDevice::offer_choices(choices);
    const trainer::Texts::Choices& q = trainer::texts().choices;
    const std::string& question = choices.question;
    const int scenario = static_cast<int>(trainer::program.current_scenario);
    // Before the first draw there is no answer key.
    const RightAnswers r = right_answers(scenario >= 1 ? scenario : 1);
    if (question == q.title_question) {
        add_key(now(), " ");
    } else if (question == q.silhouette_question) {
        add_key(now(), std::string(trainer::texts().keys.without_silhouette));
    } else if (question == q.next_vessel_question) {
        missed_in_turn_ = false;
        // With turns = 1 the list already holds one entry after the first turn, so no key is added
        // here.
        if (static_cast<int>(turns_.size()) < habits_.turns) add_key(now(), " ");
    } else if (question == q.side_question) {
        answer(side_key(true), side_key(false));
    } else if (question == q.vessel_question) {
        if (last_question_ != question) {
            turns_.push_back(static_cast<int>(trainer::program.current_scenario));
            sides_.push_back(trainer::program.current_side);
        }
        answer(r.vessel, other_digit(r.vessel, '0', '9'));
    } else if (question == q.state_question) {
        answer(r.state, other_digit(r.state, '1', '5'));
    } else if (question == q.further_possibility_question) {
        // The further key is read unchecked, so this question may come up only for a scenario that
        // asks_further_possibility accepts. With state '3' the wrong key is '1'.
        answer(*r.further, other_digit(*r.further, '1', '5', r.state));
    } else if (question == q.day_signal_question) {
        // A wrong 0 where a shape is right, so that the answer "none" is judged too.
        const char right = r.day_signal[0];
        answer(right, right == '0' ? '1' : '0', true);
    } else if (question == q.second_day_signal_question) {
        // Goes past answer(), so the habits have no effect here.
        add_key(now(), std::string(1, r.day_signal[1]));
    } else if (question == q.fog_signal_question) {
        answer(r.fog_signal, other_digit(r.fog_signal, '1', '4'));
    }
    last_question_ = question;
}

}  // namespace testing_support
