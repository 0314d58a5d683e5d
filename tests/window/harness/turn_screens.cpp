/*
 * Recognises the moments of a turn by the text in screenshots of the window, and moves the program
 * through its first screens with key presses. Each screen test only looks at one ScreenReading;
 * wait_for_screen repeats such a test on fresh pictures, and await_screen builds on it for callers
 * that can't go on without the screen. show_first_picture alternates waits and presses itself,
 * while right_answer_steps only returns the pairs for its caller to play in order.
 */
#include "tests/window/harness/turn_screens.h"

#include <stdexcept>
#include <vector>

#include "tests/support/right_answers.h"
#include "tests/support/screen_waits.h"
#include "tests/window/harness/scenario_pictures.h"

namespace window_testing {

using testing_support::shows_prompt;

std::optional<ScreenReading> wait_for_screen(TrainerWindow& window, const ScreenTest& test,
                                             double seconds) {
    const double until = now_seconds() + seconds;
    for (;;) {
        // A screenshot that yields no picture counts as a failed look, and polling goes on.
        if (auto picture = window.picture()) {
            ScreenReading screen(std::move(*picture));
            if (test(screen)) return screen;
        }
        // The clock is read after the look, so even a wait of 0 seconds tests one picture.
        if (now_seconds() >= until) return std::nullopt;
        sleep_seconds(0.01);
    }
}

ScreenReading await_screen(TrainerWindow& window, const ScreenTest& test, const std::string& what,
                           double seconds) {
    if (auto screen = wait_for_screen(window, test, seconds)) return std::move(*screen);
    // The description doubles as a file name: "the first picture" is saved as
    // the_first_picture.png, and a slash would otherwise name a directory.
    std::string file = what;
    for (char& c : file) {
        if (c == ' ' || c == '/') c = '_';
    }
    // This takes a new screenshot, which can show a later moment than the last one tested.
    window.picture(file + ".png");
    throw std::runtime_error("the window never showed " + what);
}

bool press(XServer& server, TrainerWindow& window, std::string_view keys) {
    std::vector<std::string> names;
    // xdotool takes key names, so " a" becomes "space" and "a"; digits and letters are their own
    // names.
    for (const char c : keys) names.push_back(c == ' ' ? "space" : std::string(1, c));
    return window.window() && server.send_keys(*window.window(), names);
}

ScreenTest prompt_of(Wait wait) {
    // The wait is captured by value because the returned test outlives this call.
    return [wait](const ScreenReading& s) { return shows_prompt(s.view(), wait); };
}

bool shows_repeats_message(const ScreenReading& s) {
    const testing_support::ScreenText& repeats = testing_support::screen_words().repeats;
    return s.shows(repeats.row, repeats.column, repeats.text, repeats.colour);
}

bool at_new_vessel_question(const ScreenReading& s) {
    if (!shows_prompt(s.view(), Wait::vessel)) return false;
    for (int k = 0; k <= 9; ++k) {
        if (!cell_shows(s, vessel_cell(k), 15)) return false;
    }
    return true;
}

bool shows_other_picture_hint(const ScreenReading& s) {
    return testing_support::shows_all(s.view(), testing_support::screen_words().other_picture_hint);
}

bool cell_shows(const ScreenReading& screen, const AnswerCell& cell, int colour) {
    return screen.shows(cell.row, cell.column, cell.text, colour);
}

int show_first_picture(XServer& server, TrainerWindow& window) {
    await_screen(window, at_continue_prompt, "the title");
    if (!press(server, window, " ")) return 0;
    await_screen(window, at_silhouette_question, "the silhouette question");
    if (!press(server, window, "o")) return 0;
    // The title has the continue prompt too, so a recognised scenario is required as well. The
    // dereference below relies on that condition having held for this same reading.
    const ScreenReading first = await_screen(
        window,
        [](const ScreenReading& s) { return at_continue_prompt(s) && scenario_in(s.picture()); },
        "the first picture");
    return scenario_in(first.picture())->scenario;
}

std::vector<std::pair<ScreenTest, std::string>> right_answer_steps(int scenario) {
    const testing_support::RightAnswers right = testing_support::right_answers(scenario);
    std::vector<std::pair<ScreenTest, std::string>> steps = {
        {at_new_vessel_question, {right.vessel}}, {at_state_prompt, {right.state}}};
    if (right.further) steps.push_back({at_further_state_prompt, {*right.further}});
    // A day signal of two characters becomes two steps with a prompt each: "12" gives "1" here and
    // "2" at the second prompt. One character gives a single step.
    steps.push_back({at_day_signal_prompt, right.day_signal.substr(0, 1)});
    if (right.day_signal.size() > 1) {
        steps.push_back({at_second_day_signal_prompt, right.day_signal.substr(1)});
    }
    steps.push_back({at_fog_signal_prompt, {right.fog_signal}});
    return steps;
}

}  // namespace window_testing
