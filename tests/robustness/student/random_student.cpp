/*
 * Plays the program from the inside of its own input device. play() runs the trainer on this
 * object; whenever the program polls and no key is queued, next_key() calls at_wait(), which reads
 * the screen, checks timing, draws and invariants, and then lets answer() choose keys and plan()
 * queue them. The queue of the device and `planned_` must stay in step, as the second tells at
 * which wait a key was meant. After a fault or a planned departure no more keys are queued, and
 * play() turns the way the run ended into the report.
 */
#include "tests/robustness/student/random_student.h"

#include <algorithm>
#include <set>

#include "tests/robustness/student/noise_keys.h"
#include "tests/support/right_answers.h"
#include "tests/support/run.h"
#include "trainer/all_sides.h"
#include "trainer/catalogue.h"
#include "trainer/modes.h"
#include "trainer/state.h"
#include "trainer/trainer.h"

namespace robustness {
namespace {

using trainer::program;

constexpr int scenarios = trainer::scenario_count;
constexpr int pairs = scenarios * static_cast<int>(trainer::all_sides.size());

constexpr double longest_reaction = 10;  // virtual seconds from a key to the next key wait
// Guards against a program that keeps polling without taking the key that is queued for it.
constexpr int most_polls_per_key = 2000;
// A wait that takes this many keys in a row, or this many keys without a new picture, does
// not let the student on.
constexpr int most_keys_at_one_wait = 100;
constexpr int most_keys_per_draw = 400;
constexpr const char* escape = "\x1b";

screen::ScriptedDevice::Options device_options(const StudentOptions& o) {
    screen::ScriptedDevice::Options d;
    d.start_hundredths = o.start_hundredths;
    // The hang message in play() spells out these 30 s, so change both together.
    d.idle_limit = 30;  // a program that stops polling for this long hangs
    d.start.edition = o.edition;
    if (o.practice) d.start.set.push_back("practice");
    if (o.every_side) d.start.set.push_back("all-sides");
    return d;
}

using testing_support::right_answers_now;

std::string key_of(char c) { return std::string(1, c); }
std::string yes_key() { return key_of(testing_support::screen_words().yes); }

// Whether key d is right at the wait for a reason beside the catalogue's answer: seen from
// every side, a side that looks alike, or the answer of a scenario that shows the same lights.
bool also_right(Wait wait, const std::string& d) {
    using trainer::AnswerKey;
    // `d` must be a single digit; it becomes a float to be compared with the fields of AnswerKey,
    // so "7" gives 7.0.
    const auto k = static_cast<float>(d[0] - '0');
    const std::vector<AnswerKey> alike = testing_support::look_alike_keys_now();
    switch (wait) {
        case Wait::side:
            // All right sides stand in one string, so with keys "13" both 1 and 3 are right.
            return testing_support::right_side_keys_now().find(d) != std::string::npos;
        case Wait::vessel:
            return testing_support::right_for_a_look_alike(alike, &AnswerKey::vessel, k);
        case Wait::state:
            return testing_support::right_for_a_look_alike(alike, &AnswerKey::state, k);
        case Wait::day:
            return testing_support::right_for_a_look_alike(alike, &AnswerKey::day_signal, k);
        case Wait::fog:
            return testing_support::right_for_a_look_alike(alike, &AnswerKey::fog_signal, k);
        default:
            // The further question and the second shape have no look-alike rule here: only the
            // catalogue's answer counts.
            return false;
    }
}

// The first of the day-signal keys, and the one that completes the pair after `first`.
std::string first_day_signal() { return key_of(right_answers_now().day_signal[0]); }
// Needs a scenario with two shapes, which may be given in either order: for the pair "35" a first
// answer of 3 leaves 5, and 5 leaves 3.
std::string second_day_signal(float first) {
    const std::string pair = right_answers_now().day_signal;
    return key_of(pair[0] == testing_support::digit_key(first) ? pair[1] : pair[0]);
}
bool two_day_signals() { return right_answers_now().day_signal.size() == 2; }

std::string shown(const std::string& key) {
    if (key == escape) return "Escape";
    // The unsigned cast keeps codes above 127 from showing as negative; F10 reads 0+68.
    if (key.size() == 2 && key[0] == 0) return "0+" + std::to_string(static_cast<uint8_t>(key[1]));
    if (key.size() == 1 && static_cast<uint8_t>(key[0]) < 32) {
        return "code " + std::to_string(static_cast<int>(key[0]));
    }
    return "\"" + key + "\"";
}

}  // namespace

// The base class is built before options_, so it must take its settings from the parameter.
RandomStudent::RandomStudent(const StudentOptions& options)
    : ScriptedDevice(device_options(options)), options_(options), random_(options.seed) {}

std::string RandomStudent::next_key() {
    // A new decision is made only when the queue is empty, so keys typed ahead are used up before
    // the screen is judged again. Once `left_` is set nothing more is queued and the run ends for
    // want of keys.
    if (keys_waiting() == 0 && !left_) at_wait();
    if (++polls_since_key_ > most_polls_per_key) {
        fault("more than " + std::to_string(most_polls_per_key) + " polls for one key");
        // Starting over gives one fault per 2000 polls too many, not one for each further poll.
        polls_since_key_ = 0;
    }
    std::string key = ScriptedDevice::next_key();
    if (!key.empty()) {
        // The key just taken is the front of `planned_`, because plan() fills both queues in the
        // same order. A key added to the device by another path would make front() name the wrong
        // key or fail on an empty queue.
        last_taken_ = planned_.front();
        planned_.pop_front();
        last_taken_at_ = now();
        polls_since_key_ = 0;
        ++report_.keys;
        ++keys_since_draw_;
    }
    return key;
}

void RandomStudent::fault(const std::string& what) {
    report_.faults.push_back(what + " (draw " + std::to_string(report_.draws) + ", at " +
                             std::to_string(now()) + " s)");
}

void RandomStudent::at_wait() {
    Wait wait = wait_on_screen();
    // A repeated first shape blanks the second shape's prompt; typed ahead of the first shape's
    // answer, the student never saw that prompt.
    if (wait == Wait::unknown && two_day_signals() &&
        (last_wait_ == Wait::second_day || last_wait_ == Wait::day)) {
        wait = Wait::second_day;
    }
    // Counts decisions in a row at the same wait, starting from 1; it must be worked out before
    // last_wait_ is overwritten.
    decisions_at_wait_ = wait == last_wait_ ? decisions_at_wait_ + 1 : 1;
    last_wait_ = wait;
    ++report_.waits_seen[wait];

    // Reaching this point means that the program polled again after its last key, so a key that
    // should have ended it did not.
    if (last_taken_.key == escape && escape_ends(last_taken_.wait)) {
        fault(std::string("Escape at the ") + wait_name(last_taken_.wait) +
              " question did not end the program");
    }
    if (last_taken_.key == yes_key() && last_taken_.wait == Wait::quit) {
        fault(yes_key() + " at the quit question did not end the program");
    }
    if (wait == Wait::silhouette && options_.every_side) {
        fault("the silhouette question asked, seen from every side");
    }
    check_timing();
    // Must come before the invariants, which are told by report_.draws whether a picture has been
    // drawn yet.
    check_draws();
    std::vector<std::string> found;
    invariants_.check(wait, report_.draws > 0, found);
    if (extra_checks) extra_checks(found);
    // Each finding goes through fault(), which adds the draw and the time to it.
    for (const std::string& f : found) fault(f);
    if (wait == Wait::unknown) fault("a key wait the student does not know");
    if (decisions_at_wait_ > most_keys_at_one_wait) {
        fault(std::string("the ") + wait_name(wait) + " wait keeps the student");
    }
    if (keys_since_draw_ > most_keys_per_draw) fault("no new picture for a long time");

    // After a fault the student stops, so that the first one is reported and not its echoes.
    if (!report_.faults.empty()) {
        left_ = true;
        return;
    }
    // At waits that are no question the student goes on answering, so the keys always run out at a
    // question. play() then reports script_over.
    if (leaving_ && is_question(wait) && options_.leave_by_running_dry) {
        left_ = true;
        return;
    }
    plan(wait, answer(wait));
}

void RandomStudent::check_timing() {
    // Before the first key there is no moment to measure from, so the start of the program is not
    // timed.
    if (report_.keys > 0 && now() - last_taken_at_ > longest_reaction) {
        fault("the program took " + std::to_string(now() - last_taken_at_) +
              " s to reach a key wait after " + shown(last_taken_.key));
    }
}

// A new draw shows as a change of the asked count; every scenario once per list cycle.
void RandomStudent::check_draws() {
    if (options_.every_side) {
        check_pair_draws();
        return;
    }
    const int16_t count = program.asked_count;
    std::set<float> listed;
    // Entries count from 1, and the clamp keeps a broken count from reading past the list. A
    // repeated scenario makes the set smaller: 5, 9, 5 at count 3 gives two members, and that is a
    // fault.
    for (int i = 1; i <= std::clamp<int>(count, 0, scenarios); ++i)
        listed.insert(program.asked_list[i]);
    // The set is sorted, so its first and last members are enough to check the range; the count
    // guards them against an empty set.
    if (count < 0 || count > scenarios || static_cast<int>(listed.size()) != count ||
        (count > 0 && (*listed.begin() < 1 || *listed.rbegin() > scenarios))) {
        fault("the list of scenarios asked is wrong at count " + std::to_string(count));
    }
    if (count == last_count_) return;
    const int16_t before = last_count_;
    last_count_ = count;
    if (count == 0) {
        // The list may be emptied only when it was full.
        if (before != scenarios)
            fault("the list restarted after " + std::to_string(before) + " draws");
        return;
    }
    // A count of 1 is a fresh start either after an empty list or straight after a full one, when
    // emptying and drawing both fell between two key waits.
    const bool restart = count == 1 && (before == 0 || before == scenarios);
    if (!restart && count != before + 1) {
        fault("the asked count went from " + std::to_string(before) + " to " +
              std::to_string(count));
    }
    if (restart) {
        // Judged by the draws the student itself recorded, not by the program's count, so the
        // first draw of a run completes nothing.
        if (static_cast<int>(cycle_.size()) == scenarios) ++report_.cycles_completed;
        cycle_.clear();
    }
    count_draw();
    const int scenario = static_cast<int>(program.current_scenario);
    // The last comparison catches fractions: 4.5 is cut to 4, which differs from 4.5.
    if (scenario < 1 || scenario > scenarios || program.current_scenario != scenario) {
        fault("scenario " + std::to_string(program.current_scenario) + " drawn");
    } else if (std::find(cycle_.begin(), cycle_.end(), scenario) != cycle_.end()) {
        fault("scenario " + std::to_string(scenario) + " twice in one list cycle");
    }
    cycle_.push_back(scenario);
}

void RandomStudent::count_draw() {
    ++report_.draws;
    keys_since_draw_ = 0;
    // From the last draw asked for, the student leaves at the next wait that allows it; it still
    // answers the waits before that.
    if (report_.draws >= options_.draws_to_play) leaving_ = true;
}

// Seen from every side, a draw shows as a pick of the program's. Without practice no pair of
// scenario and side comes again before all have come; practice brings back what was missed.
void RandomStudent::check_pair_draws() {
    // `picks_` grows in the picker that play() installs; when it equals the draws counted, no
    // picture has come since the last wait.
    if (picks_ == report_.draws) return;
    if (picks_ != report_.draws + 1) {
        fault(std::to_string(picks_ - report_.draws) + " draws before one key wait");
    }
    // Catches up on draws that no wait showed: with 4 counted and 7 picks the fault names 3, then
    // count_draw() brings the count to 7.
    report_.draws = picks_ - 1;
    count_draw();
    const int scenario = static_cast<int>(program.current_scenario);
    const trainer::Side side = program.current_side;
    const auto side_index = static_cast<size_t>(side);
    if (scenario < 1 || scenario > scenarios || program.current_scenario != scenario ||
        side_index >= trainer::all_sides.size()) {
        fault("scenario " + std::to_string(program.current_scenario) + " from side " +
              std::to_string(side_index) + " drawn");
        // A scenario or side out of range must not enter the cycle below.
        return;
    }
    if (options_.practice) return;
    const auto count =
        static_cast<int>(std::count(program.pairs_shown.begin(), program.pairs_shown.end(), true));
    const int before = pairs_count_;
    pairs_count_ = count;
    // The same rule as for the faithful list, with all pairs as the full count.
    const bool restart = count == 1 && (before == 0 || before == pairs);
    if (!restart && count != before + 1) {
        fault("the count of pairs shown went from " + std::to_string(before) + " to " +
              std::to_string(count));
    }
    if (restart) {
        if (static_cast<int>(pair_cycle_.size()) == pairs) ++report_.cycles_completed;
        pair_cycle_.clear();
    }
    // insert() reports false when the pair is already in the cycle, which finds a repeat without a
    // search.
    if (!pair_cycle_.insert({scenario, side}).second) {
        fault("scenario " + std::to_string(scenario) + " from side " + std::to_string(side_index) +
              " twice in one cycle of all pairs");
    }
}

std::vector<std::string> RandomStudent::answer(Wait wait) {
    // Comes before every roll of chance, so a student who is leaving cannot be held up at a
    // question. When it is to run dry instead, at_wait() has already stopped at the question.
    if (leaving_ && escape_ends(wait)) return {escape};
    if (escape_ends(wait) && chance(options_.escape_noise)) return {escape};
    if (chance(options_.noise)) {
        ++report_.noise_keys;
        // At a question Escape would end the run, so it is left out of the noise there;
        // escape_noise alone decides on it.
        std::vector<std::string> keys{
            noise_key(random_, wait, NoiseUse::at_wait, !escape_ends(wait))};
        // Each further key has a chance of one in four, a third of a key on average. They are
        // drawn for an unknown wait, as nobody can tell yet where they will be taken.
        while (chance(0.25)) {
            keys.push_back(noise_key(random_, Wait::unknown, NoiseUse::typed_ahead, false));
        }
        return keys;
    }
    switch (wait) {
        case Wait::continue_bar:
        case Wait::next_vessel:
            // Noise or Escape can bring the student to this bar several times for one picture, so
            // a turn counts once per draw.
            if (wait == Wait::next_vessel && turn_completed_at_draw_ != report_.draws) {
                turn_completed_at_draw_ = report_.draws;
                ++report_.turns_completed;
            }
            return {chance(options_.escape_at_bar) ? escape : " "};
        case Wait::quit:
            return {chance(options_.confirm_quit) ? yes_key()
                                                  : key_of(testing_support::screen_words().no)};
        case Wait::silhouette:
            return {key_of(chance(0.5) ? testing_support::screen_words().without_silhouette
                                       : testing_support::screen_words().with_silhouette)};
        case Wait::vessel:
            if (chance(options_.new_picture)) {
                ++report_.new_pictures;
                return {"a"};
            }
            break;
        default:
            break;
    }
    if (chance(options_.wrong)) {
        ++report_.wrong_answers;
        return {wrong_answer(wait)};
    }
    std::vector<std::string> keys{right_answer(wait)};
    // The second key answers the question that should follow; it is queued along with the first,
    // before that question is on the screen.
    if (chance(options_.type_ahead)) keys.push_back(next_right_answer(wait));
    return keys;
}

std::string RandomStudent::right_answer(Wait wait) const {
    const testing_support::RightAnswers right = right_answers_now();
    switch (wait) {
        case Wait::side:
            return key_of(testing_support::right_side_keys_now()[0]);
        case Wait::vessel:
            return key_of(right.vessel);
        case Wait::state:
            return key_of(right.state);
        case Wait::further:
            // Where the scenario has no answer to the further question, 4 is given.
            return key_of(right.further.value_or('4'));
        case Wait::day:
            return first_day_signal();
        case Wait::second_day:
            // Depends on the shape already given, so it holds only once the program has stored the
            // first one.
            return second_day_signal(program.day_answer);
        case Wait::fog:
            return key_of(right.fog_signal);
        default:
            return " ";
    }
}

std::string RandomStudent::wrong_answer(Wait wait) {
    const std::string right = right_answer(wait);
    // The range of keys to draw from, narrowed or widened for each question below.
    int lowest = 1, highest = 9;
    switch (wait) {
        case Wait::side:
            // Where every side looks alike, no side is wrong.
            if (testing_support::right_side_keys_now().size() == 4) return right;
            highest = 4;
            break;
        case Wait::vessel:
            lowest = 0;
            break;
        case Wait::state:
        case Wait::further:
            highest = 5;
            break;
        case Wait::day:
        case Wait::second_day:
            lowest = 0;
            highest = 8;
            break;
        case Wait::fog:
            highest = 4;
            break;
        default:
            return right;
    }
    // Draws until a key is wrong on every count, so the range must hold at least one wrong key;
    // the side question leaves earlier when it has none.
    for (;;) {
        const std::string d = key_of(testing_support::digit_key(
            static_cast<float>(std::uniform_int_distribution<>(lowest, highest)(random_))));
        // Either shape of a pair may come first, so at the first shape both are right. At the
        // second, repeating the first is a wrong answer and stays possible.
        const bool other_of_pair = wait == Wait::day && two_day_signals() &&
                                   right_answers_now().day_signal.find(d) != std::string::npos;
        if (d != right && !other_of_pair && !also_right(wait, d)) return d;
    }
}

// The answer of the question that follows a right answer here, typed before it is asked.
std::string RandomStudent::next_right_answer(Wait wait) const {
    const testing_support::RightAnswers right = right_answers_now();
    switch (wait) {
        case Wait::side:
            return key_of(right.vessel);
        case Wait::vessel:
            return key_of(right.state);
        case Wait::state:
            if (right.further) return key_of(*right.further);
            [[fallthrough]];
        case Wait::further:
            return first_day_signal();
        case Wait::day:
            // right_answer() gives the pair's first key at this wait, so the one to follow is the
            // second. A single shape leads straight to the fog signal.
            return two_day_signals() ? key_of(right.day_signal[1]) : key_of(right.fog_signal);
        case Wait::second_day:
            return key_of(right.fog_signal);
        default:
            return " ";
    }
}

void RandomStudent::plan(Wait wait, const std::vector<std::string>& keys) {
    // One roll sets the pace: three in ten answers come at once, half after 0.005 to 0.3 s, the
    // rest after 0.3 to 1.5 s. A roll of 0.55 falls in the middle group.
    const double roll = std::uniform_real_distribution<>(0, 1)(random_);
    const double delay = roll < 0.3   ? 0
                         : roll < 0.8 ? std::uniform_real_distribution<>(0.005, 0.3)(random_)
                                      : std::uniform_real_distribution<>(0.3, 1.5)(random_);
    for (size_t i = 0; i < keys.size(); ++i) {
        add_key(now() + delay, keys[i]);
        // Only the first key belongs to this wait. Those typed ahead are marked unknown, so
        // at_wait() does not judge them as an answer to a question they were not chosen for.
        planned_.push_back({keys[i], i == 0 ? wait : Wait::unknown});
    }
}

RunReport RandomStudent::play() {
    const testing_support::ReadingEdition reading(options_.edition);
    if (options_.every_side) {
        // The program's own pick, counted.
        trainer::fix_scenario_picker([this] {
            // Every pick is counted here for check_pair_draws(), while the choice stays the
            // program's: the mode's pick is looked up at each call, and the faithful draw stands
            // in where the mode has none.
            ++picks_;
            const trainer::ScenarioPicker& pick = trainer::mode().pick;
            return pick ? pick() : trainer::draw_faithfully();
        });
    }
    const testing_support::RunEnd end = testing_support::run_trainer(*this);
    // The picker holds a pointer to this student and must not outlast the run.
    if (options_.every_side) trainer::fix_scenario_picker({});
    report_.virtual_seconds = end.at;
    const std::string after =
        " after " + shown(last_taken_.key) + " at the " + wait_name(last_taken_.wait) + " wait";
    if (end.ended) {
        if (end.exit_code != 0 || !end.message.empty()) {
            fault("stopped with exit code " + std::to_string(end.exit_code) + " \"" + end.message +
                  "\"" + after);
        } else if (end.at != last_taken_at_) {
            // The times are compared exactly: the program has to end at the very moment it took
            // its last key, without any virtual time passing.
            fault("ended " + std::to_string(end.at - last_taken_at_) + " s" + after);
        } else if (last_taken_.key == escape && escape_ends(last_taken_.wait)) {
            report_.end = RunEndKind::escape_at_question;
        } else if (last_taken_.key == yes_key() && last_taken_.wait == Wait::quit) {
            report_.end = RunEndKind::quit_confirmed;
        } else {
            fault("ended" + after);
        }
    } else if (end.idle_limit) {
        fault("no key wait for 30 s: the program hangs");
    } else if (report_.faults.empty()) {
        // A student stopped by a fault also ends for want of keys, so this end counts only for a
        // run without faults.
        report_.end = RunEndKind::script_over;
    }
    // Comes last so that a fault overrides whichever end was set above.
    if (!report_.faults.empty()) report_.end = RunEndKind::fault;
    return report_;
}

}  // namespace robustness
