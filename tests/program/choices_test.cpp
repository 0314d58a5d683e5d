// The choices each key wait offers are exactly the keys it takes: over whole turns, every key
// a user could press is tried at every wait, and a key that is taken must be offered, a key
// that is offered must be taken.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/right_answers.h"
#include "tests/support/run.h"
#include "trainer/texts.h"

namespace {

using testing_support::WatchedDevice;

// Keys a user could press, the prompt letters of both editions among them, and keys no wait
// takes: capitals, Enter, an arrow key.
const std::vector<std::string> every_key = {"0",
                                            "1",
                                            "2",
                                            "3",
                                            "4",
                                            "5",
                                            "6",
                                            "7",
                                            "8",
                                            "9",
                                            "a",
                                            "A",
                                            "j",
                                            "J",
                                            "n",
                                            "N",
                                            "o",
                                            "O",
                                            "m",
                                            "M",
                                            "y",
                                            "Y",
                                            "w",
                                            "W",
                                            "x",
                                            " ",
                                            "\x1b",
                                            "\r",
                                            std::string("\0H", 2)};

struct Run {
    bool ended = false;
    std::vector<screen::RecordedChoices> offered;
};

// The first turn shows `scenario`; all keys are typed ahead.
Run run_keys(screen::Edition edition, int scenario, const std::vector<std::string>& keys) {
    screen::ScriptedDevice::Options options;
    options.start.edition = edition;
    WatchedDevice device(options);
    for (const std::string& key : keys) device.add_key(0, key);
    Run run;
    run.ended = testing_support::run_trainer_showing(device, scenario).ended;
    run.offered = device.offered();
    return run;
}

std::vector<std::string> keys_of(const std::string& typed) {
    std::vector<std::string> keys;
    for (char ch : typed) keys.emplace_back(1, ch);
    return keys;
}

bool same_offer(const screen::Choices& a, const screen::Choices& b) {
    if (a.question != b.question || a.keys.size() != b.keys.size()) return false;
    for (size_t i = 0; i < a.keys.size(); ++i) {
        if (a.keys[i].key != b.keys[i].key || a.keys[i].meaning != b.keys[i].meaning) {
            return false;
        }
    }
    return true;
}

std::string shown(const std::string& key) {
    if (key == "\x1b") return "Esc";
    if (key == " ") return "space";
    if (key == "\r") return "Enter";
    if (key.size() == 2) return "arrow";
    return key;
}

// A key is taken when it ends the program or brings a wait that offers something else or says
// what the key did; a key that only beeps leaves the wait as it was.
void check_every_wait(screen::Edition edition, int scenario, const std::string& typed) {
    const std::vector<std::string> script = keys_of(typed);
    const Run whole = run_keys(edition, scenario, script);
    ASSERT_FALSE(whole.ended);
    ASSERT_GE(whole.offered.size(), 8u);
    for (const screen::RecordedChoices& wait : whole.offered) {
        const screen::Choices& offer = wait.choices;
        SCOPED_TRACE(offer.question + " after " + std::to_string(wait.keys_taken) + " keys");
        EXPECT_FALSE(offer.question.empty());
        std::set<std::string> offered;
        for (const screen::Choice& choice : offer.keys) {
            EXPECT_FALSE(choice.meaning.empty()) << shown(choice.key);
            EXPECT_TRUE(offered.insert(choice.key).second)
                << "offered twice: " << shown(choice.key);
        }
        std::vector<std::string> prefix(script.begin(),
                                        script.begin() + static_cast<long>(wait.keys_taken));
        const size_t offers_before = run_keys(edition, scenario, prefix).offered.size();
        for (const std::string& key : every_key) {
            prefix.push_back(key);
            const Run run = run_keys(edition, scenario, prefix);
            prefix.pop_back();
            bool taken = run.ended;
            if (!taken && run.offered.size() > offers_before) {
                const screen::Choices& next = run.offered.back().choices;
                taken = !next.result.empty() || !same_offer(next, offer);
            }
            EXPECT_EQ(taken, offered.count(key) == 1)
                << shown(key)
                << (taken ? " is taken but not offered" : " is offered but not taken");
        }
    }
}

std::string wrong_then_right(char wrong, char right) { return std::string{wrong, right}; }

// Every kind of wait: the title, the silhouette question, the continue bar, all questions with
// a wrong answer first, the further possibility with the state repeated, the quit bar twice,
// the next turn's key a and the vessel question after it; in both editions, whose prompt
// letters differ.
TEST(Choices, AreExactlyTheKeysEachWaitTakes) {
    for (const screen::Edition edition : {screen::Edition::german, screen::Edition::english}) {
        const trainer::Texts& t = trainer::texts_of(edition);
        SCOPED_TRACE(edition == screen::Edition::german ? "German" : "English");
        const std::string without = " " + std::string(t.keys.without_silhouette) + " ";
        const std::string with = " " + std::string(t.keys.with_silhouette) + " ";
        const std::string no(t.quit.no);
        const std::string ending = "\x1b" + no + "\x1b" + no + " a";
        {
            SCOPED_TRACE("a trawler not making way");
            const auto r = testing_support::right_answers(8);
            ASSERT_TRUE(r.further.has_value());
            const char wrong_day = r.day_signal[0] == '2' ? '3' : '2';
            check_every_wait(
                edition, 8,
                without + wrong_then_right(r.vessel == '0' ? '1' : '0', r.vessel) + "1" +
                    std::string(1, r.state) + "314" + wrong_then_right(wrong_day, r.day_signal[0]) +
                    "0" + std::string(1, r.day_signal[0]) +
                    wrong_then_right(r.fog_signal == '1' ? '2' : '1', r.fog_signal) + ending);
        }
        {
            SCOPED_TRACE("two day signals");
            const auto r = testing_support::right_answers(17);
            check_every_wait(edition, 17,
                             with + std::string{r.vessel, r.state} + "1136" +
                                 std::string(1, r.fog_signal) + ending);
        }
        {
            SCOPED_TRACE("no day signal");
            const auto r = testing_support::right_answers(1);
            ASSERT_EQ(r.day_signal, "0");
            check_every_wait(edition, 1,
                             without + std::string{r.vessel, r.state} + "50" +
                                 std::string(1, r.fog_signal) + " ");
        }
    }
}

// The day-signal question offers each shape drawn as the panel draws it, part by part from the
// top, and named in the edition's words; a wrong shape is judged in the same words. Escape
// says where it ends the program without asking.
TEST(Choices, DaySignalsAreTheirShapes) {
    using Parts = std::vector<std::string>;
    const std::vector<Parts> drawings = {{"ball"},
                                         {"ball", "ball"},
                                         {"ball", "ball", "ball"},
                                         {"diamond"},
                                         {"cylinder"},
                                         {"ball", "diamond", "ball"},
                                         {"cones"},
                                         {"cones", "+", "cone-up"}};
    const std::vector<std::string> german = {"Ball",
                                             "Ball \x81"
                                             "ber Ball",
                                             "Ball \x81"
                                             "ber Ball \x81"
                                             "ber Ball",
                                             "Rhombus",
                                             "Zylinder",
                                             "Ball \x81"
                                             "ber Rhombus \x81"
                                             "ber Ball",
                                             "zwei Kegel Spitze an Spitze",
                                             "zwei Kegel Spitze an Spitze und daneben Kegel "
                                             "Spitze oben"};
    const std::vector<std::string> english = {
        "ball",
        "ball over ball",
        "ball over ball over ball",
        "diamond",
        "cylinder",
        "ball over diamond over ball",
        "two cones points together",
        "two cones points together and beside it cone point up"};
    for (const screen::Edition edition : {screen::Edition::german, screen::Edition::english}) {
        const bool in_german = edition == screen::Edition::german;
        const trainer::Texts& t = trainer::texts_of(edition);
        const std::vector<std::string>& words = in_german ? german : english;
        // Scenario 1 shows no day signal: any shape is wrong there.
        const auto r = testing_support::right_answers(1);
        const std::string typed = " " + std::string(t.keys.without_silhouette) + " " +
                                  std::string{r.vessel, r.state} + "6";
        const auto run = run_keys(edition, 1, keys_of(typed));
        ASSERT_GE(run.offered.size(), 2u);
        const screen::Choices& asked = run.offered[run.offered.size() - 2].choices;
        ASSERT_EQ(asked.question, t.choices.day_signal_question);
        ASSERT_EQ(asked.keys.size(), 10u);  // 1 to 8, 0, Escape
        for (int k = 1; k <= 8; ++k) {
            const screen::Choice& choice = asked.keys[static_cast<size_t>(k - 1)];
            EXPECT_EQ(choice.key, std::string(1, static_cast<char>('0' + k)));
            EXPECT_EQ(choice.drawing, drawings[static_cast<size_t>(k - 1)]) << k;
            EXPECT_EQ(choice.meaning, words[static_cast<size_t>(k - 1)]) << k;
        }
        EXPECT_TRUE(asked.keys[8].drawing.empty());
        // Escape ends the program at once at a question; at the title's bar it asks first.
        EXPECT_TRUE(asked.keys[9].ends_program);
        for (const screen::Choice& choice : run.offered.front().choices.keys) {
            EXPECT_FALSE(choice.ends_program) << shown(choice.key);
        }
        EXPECT_EQ(asked.keys[8].meaning, t.day_signal.none_right);
        EXPECT_EQ(run.offered.back().choices.result, std::string(t.choices.wrong) + words[5]);
    }
}

}  // namespace
