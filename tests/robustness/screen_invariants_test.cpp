// The checks the student makes at every key wait find the faults they are there for.
#include "tests/robustness/student/screen_invariants.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "screen/screen.h"
#include "screen/scripted/scripted_device.h"
#include "tests/support/answer_cells.h"
#include "tests/support/run.h"
#include "trainer/state.h"
#include "trainer/trainer.h"

namespace {

using robustness::Wait;
using trainer::program;

// One row of the table. `spoil` runs once the turn is drawn and changes the screen or the
// program's state; `wait` is the wait the check is then told of, though the program never gets
// there itself.
struct Case {
    const char* what;
    Wait wait;
    std::function<void()> spoil;
    std::string expected;  // the start of the first fault; empty: none
    // Seen from every side, this scenario from this side; 0: the faithful program's draw.
    int scenario = 0;
    // Read only where `scenario` is above 0: the picker stores it when it returns the scenario.
    trainer::Side side = trainer::Side::starboard;
};

void print_at(int16_t row, int16_t column, int colour, const std::string& text) {
    screen::locate(row, column);
    screen::set_colour(colour);
    screen::print_text(text, true);
}

// An index that is surely not the answer: 0 for vessel 3, but 1 when the answer is 0.
int other_vessel() { return program.answer_key.vessel == 0 ? 1 : 0; }
// The list starts on row 4 with vessel 0, so vessel 3 stands on row 7.
int16_t vessel_row(int k) { return static_cast<int16_t>(4 + k); }

void print_green(const testing_support::AnswerCell& cell) {
    print_at(static_cast<int16_t>(cell.row), static_cast<int16_t>(cell.column), 10, cell.text);
}

// The title screen, then the first turn's head up to its picture; then the case's change.
std::vector<std::string> faults_after(const Case& c) {
    screen::ScriptedDevice::Options options;
    if (c.scenario > 0) {
        options.start.set = {"all-sides"};
        // Scenario and side are fixed in one step, so the drawn turn matches the row. The function
        // holds `c` by reference and must be taken down before `c` goes.
        trainer::fix_scenario_picker([&c] {
            program.current_side = c.side;
            return c.scenario;
        });
    }
    screen::ScriptedDevice device(options);
    device.type(" o ", 0);
    std::vector<std::string> faults;
    const auto end = testing_support::run_on(device, [&] {
        trainer::start_up();
        trainer::show_title_screen();
        robustness::ScreenInvariants invariants;
        // Both checks write to the same list, so a fault on the title screen would come first and
        // also fail the rows that expect none.
        invariants.check(Wait::continue_bar, false, faults);
        trainer::prepare_turn();
        // Only after the turn is drawn, or the drawing could cover the change.
        c.spoil();
        invariants.check(c.wait, true, faults);
    });
    // The picker outlives the device and this call; left in place it would steer the next case and
    // refer to a row that may be gone.
    trainer::fix_scenario_picker({});
    EXPECT_FALSE(end.ended);
    return faults;
}

TEST(ScreenInvariants, FindWhatTheyLookFor) {
    const std::vector<Case> cases = {
        {"a turn screen as drawn", Wait::vessel, [] {}, ""},
        {"a wrong vessel marked green", Wait::vessel,
         [] { print_at(vessel_row(other_vessel()), 44, 10, program.vessel_names[other_vessel()]); },
         "wrong answer green: vessel"},
        {"the right vessel left red", Wait::vessel,
         [] {
             const int k = static_cast<int>(program.answer_key.vessel);
             print_at(vessel_row(k), 44, 12, program.vessel_names[k]);
         },
         "answer still red: vessel"},
        {"the state asked before the vessel was marked", Wait::state, [] {},
         "right answer not green: vessel"},
        {"the right vessel green at the state question", Wait::state,
         [] {
             const int k = static_cast<int>(program.answer_key.vessel);
             print_at(vessel_row(k), 44, 10, program.vessel_names[k]);
         },
         ""},
        {"a line end on row 24", Wait::vessel, [] { print_at(24, 1, 14, "x"); },
         "the banner moved"},
        {"a pixel below the prompt bar", Wait::vessel,
         [] {
             screen::set_pixel({5, 340}, 7);
         },
         "something drawn below the prompt bar"},
        {"a lamp half outside the screen", Wait::vessel,
         [] {
             // The circle reaches x = 637 + 3 = 640, one column past the last one, 639.
             screen::draw_circle({637, 100}, 3, 15);
         },
         "4 pixels drawn outside the screen"},
        // Scenario 1 from ahead: from her starboard side she shows other lights.
        {"a side that looks different marked green", Wait::side,
         [] { print_green(testing_support::side_cell(2)); }, "wrong answer green: side", 1,
         trainer::Side::ahead},
        {"the side given left white at the vessel question", Wait::vessel,
         [] {
             // The state says that a side was given, while its text stands in colour 15 instead of
             // the green 10.
             program.side_answer = 1;
             print_at(15, 8, 15, "von vorn");
         },
         "right answer not green: side", 1, trainer::Side::ahead},
        // The long tow from astern shows the short tow's lights: her answer, no shape, is right.
        {"the other tow's day signal green from astern", Wait::fog,
         [] {
             // Vessel and state are marked green as well, since at a later question an earlier
             // answer left unmarked is a fault of its own and would hide what this row is about.
             program.day_answer = 0;
             print_green(testing_support::vessel_cell(8, program));
             print_green(testing_support::state_cell(1, program));
             print_green({19, 14, "kein Tagsignal"});
         },
         "", 13, trainer::Side::astern},
        {"a shape that neither tow carries green from astern", Wait::fog,
         [] {
             // Differs from the row before only in the day signal given, so the fault can come
             // from nothing else.
             program.day_answer = 2;
             print_green(testing_support::vessel_cell(8, program));
             print_green(testing_support::state_cell(1, program));
             print_green(testing_support::day_signal_cell(2));
         },
         "wrong answer green: day signal 2", 13, trainer::Side::astern},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> faults = faults_after(c);
        if (c.expected.empty()) {
            // The message is built only when the expectation fails, so front() is not called on an
            // empty list.
            EXPECT_TRUE(faults.empty()) << faults.front();
        } else {
            // Stops the test here, since front() below needs at least one fault.
            ASSERT_FALSE(faults.empty());
            // Compares only as many characters as the row gives, so a fault may go on with
            // details.
            EXPECT_EQ(faults.front().substr(0, c.expected.size()), c.expected) << faults.front();
        }
    }
}

}  // namespace
