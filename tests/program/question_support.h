// Running one question on its own: start-up, the answer key of a scenario set by hand, the
// keys of a script, and a record of what the screen and the speaker did meanwhile.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "screen/readback.h"
#include "screen/scripted/scripted_device.h"
#include "tests/support/cells.h"
#include "tests/support/run.h"
#include "trainer/catalogue.h"
#include "trainer/state.h"
#include "trainer/trainer.h"

namespace question_tests {

using testing_support::WatchedDevice;

// The colour of a text on screen over time: one entry per change, seen at the frames.
struct ColourChange {
    double at;
    int colour;
};

class ColourWatch {
public:
    ColourWatch(WatchedDevice& device, int row, int column, int length) {
        device.watchers.push_back([this, &device, row, column, length] {
            const int colour = testing_support::text_colour(row, column, length);
            if (changes.empty() || changes.back().colour != colour) {
                changes.push_back({device.now(), colour});
            }
        });
    }
    std::vector<ColourChange> changes;
};

// A wrong answer stays red for a pause of 0.75 s, timed by a clock that counts hundredths:
// seen from outside it lasts from just under 0.75 s to a little more.
inline ::testing::AssertionResult lasted_wrong_pause(double shown) {
    if (shown >= 0.74 && shown < 0.80) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "shown for " << shown << " s";
}

// The answer key of a scenario, from the program's catalogue.
inline trainer::AnswerKey key_of(int scenario) {
    return trainer::scenario_row(static_cast<float>(scenario)).answers;
}

enum class Outcome { returned, new_picture, ended, waiting };

struct QuestionRun {
    Outcome outcome = Outcome::waiting;
    testing_support::RunEnd end;
};

// Every key of the script arrives at once, typed ahead of the question.
inline void type_keys(screen::ScriptedDevice& device, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) device.add_key(0, key);
}

inline QuestionRun run_question(WatchedDevice& device, int scenario,
                                const std::function<trainer::VesselResult()>& question,
                                const std::vector<std::string>& keys) {
    type_keys(device, keys);
    QuestionRun run;
    bool returned = false;
    run.end = testing_support::run_on(device, [&] {
        trainer::start_up();
        trainer::program.current_scenario = static_cast<float>(scenario);
        trainer::program.answer_key = key_of(scenario);
        run.outcome = question() == trainer::VesselResult::new_picture ? Outcome::new_picture
                                                                       : Outcome::returned;
        returned = true;
    });
    if (run.end.ended) {
        run.outcome = Outcome::ended;
    } else if (!returned) {
        run.outcome = Outcome::waiting;
    }
    return run;
}

// The questions that return nothing, in the form run_question takes.
inline std::function<trainer::VesselResult()> answered_after(void (*question)()) {
    return [question] {
        question();
        return trainer::VesselResult::answered;
    };
}

// The sounds so far as letters: B bell, H the high tone of a right answer, L the low tone of
// a wrong one.
inline std::string sound_letters(const screen::ScriptedDevice& device) {
    std::string letters;
    for (const screen::RecordedSound& s : device.sounds()) {
        if (s.kind == screen::RecordedSound::Kind::bell) {
            letters += 'B';
        } else {
            letters += s.frequency == 900 ? 'H' : s.frequency == 165 ? 'L' : '?';
        }
    }
    return letters;
}

// The whole framebuffer, to see that nothing changed.
inline std::vector<uint8_t> screen_copy() {
    const uint8_t* a = screen::attributes();
    return {a, a + screen::screen_width * screen::screen_height};
}

}  // namespace question_tests
