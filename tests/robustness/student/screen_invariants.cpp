/*
 * Reads the screen back while the program waits for a key and holds it against the program's own
 * state. ScreenInvariants::check looks at the parts that must stay still, then hands over to
 * check_answer_marks, which lists the answer texts through answer_places, reads the colour of each
 * and asks passed which ones must be green by now. The answer key and the answers given come from
 * the global trainer::program, so a check has to run while the program still stands at that wait.
 * The banner and the count of clipped pixels are carried from one check to the next.
 */
#include "tests/robustness/student/screen_invariants.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "screen/readback.h"
#include "tests/support/answer_cells.h"
#include "tests/support/cells.h"
#include "tests/support/right_answers.h"
#include "trainer/all_sides.h"
#include "trainer/state.h"

namespace robustness {
namespace {

using screen::screen_width;
using trainer::program;

constexpr int banner_bottom = 36;    // the banner's boxes end at y 34
constexpr int prompt_bar_end = 338;  // nothing is ever drawn below the prompt bar
constexpr int green = 10;
constexpr int red = 12;

// A copy and not a pointer, because the framebuffer goes on changing and the banner has to be
// compared with how it looked earlier.
std::vector<uint8_t> banner_pixels() {
    const uint8_t* a = screen::attributes();
    return {a, a + screen_width * banner_bottom};
}

// Only the four edge lines count, from (20, 40) to (300, 175) with the corners, all in attribute
// 11; the picture inside them may change freely.
bool picture_outline_intact() {
    for (int x = 20; x <= 300; ++x) {
        if (screen::pixel_attribute(x, 40) != 11 || screen::pixel_attribute(x, 175) != 11) {
            return false;
        }
    }
    for (int y = 40; y <= 175; ++y) {
        if (screen::pixel_attribute(20, y) != 11 || screen::pixel_attribute(300, y) != 11) {
            return false;
        }
    }
    return true;
}

// From row 338 to the end of the 350-row screen, which makes 12 full rows of background.
bool blank_below_prompt_bar() {
    const uint8_t* a = screen::attributes() + screen_width * prompt_bar_end;
    const size_t n = static_cast<size_t>(screen_width) * (screen::screen_height - prompt_bar_end);
    return std::all_of(a, a + n, [](uint8_t v) { return v == 0; });
}

// One answer text on screen: where it stands and whether the answer key makes it right.
struct Place {
    const char* question;
    int value;
    int row;
    int column;
    int length;  // cells read
    bool right;
    // Where one of several right answers is taken, only the one given turns green: the key
    // kept here; nullptr where the one right answer must.
    float trainer::TrainerState::*given = nullptr;
};

// Blank cells give -1 and mixed colours -2, neither of which equals green, so a right answer that
// has vanished from the screen is reported just like one in the wrong colour.
int colour_at(const Place& p) { return testing_support::text_colour(p.row, p.column, p.length); }

// A text is printed in one colour, so its first few cells tell it.
Place place(const char* question, int value, const testing_support::AnswerCell& cell, bool right) {
    // At most four cells are read, and fewer for a shorter text, so that whatever stands behind it
    // does not count: the day signal's " 3 " reads three cells, a long name four.
    return {question, value, cell.row, cell.column, std::min(4, static_cast<int>(cell.text.size())),
            right};
}

// Seen from every side, another scenario that shows the same lights makes its answer right
// too; then the places of that question count the answer given.
using Alike = std::vector<trainer::AnswerKey>;
bool alike(const Alike& keys, float trainer::AnswerKey::*answer, int k) {
    return testing_support::right_for_a_look_alike(keys, answer, static_cast<float>(k));
}
// Marks the places from index `from` on, the ones of the question just added, once a look-alike's
// key gives another answer than the program's key. The first such key settles it. When all keys
// agree, `given` stays nullptr and the one right answer must turn green whatever was typed.
void count_the_given(std::vector<Place>& places, size_t from, const Alike& keys,
                     float trainer::AnswerKey::*answer, float trainer::TrainerState::*given) {
    for (const trainer::AnswerKey& key : keys) {
        if (key.*answer == program.answer_key.*answer) continue;
        for (size_t i = from; i < places.size(); ++i) places[i].given = given;
        return;
    }
}

// The side question's list stands below the picture until the day-signal panel takes its place.
bool side_list_shown(Wait wait) {
    return trainer::seen_from_every_side() && (wait == Wait::side || wait == Wait::vessel ||
                                               wait == Wait::state || wait == Wait::further);
}

// Adds to the caller's list and returns a copy of it. `from` is an index because push_back may
// move the elements.
std::vector<Place> with_fog_signals(std::vector<Place>& places, const Alike& keys) {
    const size_t from = places.size();
    for (int k = 1; k <= 4; ++k) {
        places.push_back(place(
            "fog signal", k, testing_support::fog_signal_cell(k, program),
            k == program.answer_key.fog_signal || alike(keys, &trainer::AnswerKey::fog_signal, k)));
    }
    count_the_given(places, from, keys, &trainer::AnswerKey::fog_signal,
                    &trainer::TrainerState::fog_answer);
    return places;
}

std::vector<Place> answer_places(Wait wait) {
    using testing_support::digit_key;
    using trainer::AnswerKey;
    using trainer::TrainerState;
    const AnswerKey& key = program.answer_key;
    const testing_support::RightAnswers right = testing_support::right_answers_now();
    const bool two_signals = right.day_signal.size() == 2;
    const Alike keys = testing_support::look_alike_keys_now();
    std::vector<Place> places;
    if (side_list_shown(wait)) {
        const std::string sides = testing_support::right_side_keys_now();
        // `sides` holds the digits of all right sides. With a single one that side must turn
        // green; with several only the one in side_answer must.
        for (int k = 1; k <= 4; ++k) {
            places.push_back(
                place("side", k, testing_support::side_cell(k),
                      sides.find(digit_key(static_cast<float>(k))) != std::string::npos));
            if (sides.size() > 1) places.back().given = &TrainerState::side_answer;
        }
    }
    size_t from = places.size();
    for (int k = 0; k <= 9; ++k) {
        places.push_back(place("vessel", k, testing_support::vessel_cell(k, program),
                               k == key.vessel || alike(keys, &AnswerKey::vessel, k)));
    }
    count_the_given(places, from, keys, &AnswerKey::vessel, &TrainerState::vessel_answer);
    from = places.size();
    // Two states can be right at once: the key's own and the one for the further question. passed
    // tells them apart by value, since they fall due at different waits.
    for (int k = 1; k <= 5; ++k) {
        const bool further = right.further == digit_key(static_cast<float>(k));
        places.push_back(place("state", k, testing_support::state_cell(k, program),
                               k == key.state || further || alike(keys, &AnswerKey::state, k)));
    }
    count_the_given(places, from, keys, &AnswerKey::state, &TrainerState::state_answer);
    // The side list stands where the day-signal panel comes later.
    if (side_list_shown(wait)) return with_fog_signals(places, keys);
    from = places.size();
    // With two signals to name, the 0 is read as a key of the row; otherwise the row starts at 1
    // and the 0 has its own text, added after the loop.
    for (int k = two_signals ? 0 : 1; k <= 8; ++k) {
        const bool one_of_them =
            right.day_signal.find(digit_key(static_cast<float>(k))) != std::string::npos;
        places.push_back(place("day signal", k, testing_support::day_signal_cell(k),
                               one_of_them || alike(keys, &AnswerKey::day_signal, k)));
    }
    // Listed even when two signals are shown, but then never right, so that green there is
    // reported as a fault.
    places.push_back(
        {"no day signal", 0, 19, 14, 4,
         (key.day_signal == 0 || alike(keys, &AnswerKey::day_signal, 0)) && !two_signals});
    count_the_given(places, from, keys, &AnswerKey::day_signal, &TrainerState::day_answer);
    return with_fog_signals(places, keys);
}

// Numbers the questions in the order asked, so that passed can tell by comparing whether one is
// behind us. The side question comes before the vessel question and so gets -1; the vessel wait
// and any wait not named here count as 0.
int stage_of(Wait wait) {
    switch (wait) {
        case Wait::side:
            return -1;
        case Wait::state:
            return 1;
        case Wait::further:
            return 2;
        case Wait::day:
            return 3;
        case Wait::second_day:
            return 4;
        case Wait::fog:
            return 5;
        case Wait::next_vessel:
            return 6;
        default:
            return 0;
    }
}

// Which right answers have been given by the time the program waits here.
bool passed(const Place& p, Wait wait) {
    const int stage = stage_of(wait);
    const std::string question = p.question;
    if (!p.right) return false;
    // Where several answers would be right, those not given are never due to be green. The program
    // keeps answers as floats, and small whole numbers compare exactly.
    if (p.given && program.*p.given != static_cast<float>(p.value)) return false;
    if (question == "side") return stage >= 0;
    if (question == "vessel") return stage >= 1;
    // The key's own state is due from the further question on, any other right state only from the
    // day-signal question on.
    if (question == "state") {
        return p.value == program.answer_key.state ? stage >= 2 : stage >= 3;
    }
    if (question == "day signal" || question == "no day signal") {
        // Between the two day signals only the one already named is due. With 2 and 5 right and 5
        // typed first, 5 must be green at this wait and 2 need not be until the fog question.
        if (stage == 4) return p.value == program.day_answer;
        return stage >= 5;
    }
    return stage >= 6;
}

std::string describe(const Place& p, Wait wait) {
    return std::string(p.question) + " " + std::to_string(p.value) + " at the " + wait_name(wait) +
           " wait of scenario " + std::to_string(static_cast<int>(program.current_scenario));
}

}  // namespace

ScreenInvariants::ScreenInvariants() : off_screen_seen_(screen::off_screen_pixels()) {}

void ScreenInvariants::check(Wait wait, bool turn_screen_drawn, std::vector<std::string>& faults) {
    // Taken once, at the first continue bar, and never renewed; until then there is nothing to
    // compare with.
    if (banner_.empty() && wait == Wait::continue_bar) banner_ = banner_pixels();
    if (!banner_.empty() && banner_pixels() != banner_) faults.push_back("the banner moved");
    if (turn_screen_drawn && !picture_outline_intact()) {
        faults.push_back("the picture field's outline moved");
    }
    if (!blank_below_prompt_bar()) faults.push_back("something drawn below the prompt bar");
    // The services clip what falls outside the screen, so only their count shows it.
    const int64_t off_screen = screen::off_screen_pixels();
    if (off_screen != off_screen_seen_) {
        faults.push_back(std::to_string(off_screen - off_screen_seen_) +
                         " pixels drawn outside the screen");
    }
    // Moved up to the present count, so that the same clipped pixels are not reported again at the
    // next wait.
    off_screen_seen_ = off_screen;
    if (screen::text_cursor().row > 24) faults.push_back("text cursor below the text window");
    // Left out while the turn screen is not drawn, as the answer cells would then hold something
    // else.
    if (turn_screen_drawn) check_answer_marks(wait, faults);
}

// The three tests are independent: a right answer already passed that is still red gives two
// faults, one for the red and one for the missing green.
void check_answer_marks(Wait wait, std::vector<std::string>& faults) {
    for (const Place& p : answer_places(wait)) {
        const int colour = colour_at(p);
        if (colour == green && !p.right)
            faults.push_back("wrong answer green: " + describe(p, wait));
        if (colour == red) faults.push_back("answer still red: " + describe(p, wait));
        if (passed(p, wait) && colour != green) {
            faults.push_back("right answer not green: " + describe(p, wait));
        }
    }
}

}  // namespace robustness
