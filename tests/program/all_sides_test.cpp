// Seen from every side, on the scripted device: whole turns that show a vessel's lights from
// ahead, from either side or from astern and ask first from where she is seen, every pair of
// scenario and side once before any comes again, and practice with a card for every side.
#include "trainer/all_sides.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/support/cells.h"
#include "tests/support/picture.h"
#include "tests/support/practice_student.h"
#include "tests/support/run.h"
#include "trainer/progress_record.h"
#include "trainer/state.h"
#include "trainer/texts.h"
#include "trainer/vessels.h"

namespace {

using screen::Edition;
using screen::ScriptedDevice;
using testing_support::framebuffer;
using testing_support::Image;
using testing_support::PracticeStudent;
using trainer::Side;

constexpr int field_x = 20, field_y = 40, field_width = 281, field_height = 136;

ScriptedDevice::Options every_side(Edition edition, bool practice = false,
                                   int32_t start = 12 * 360000) {
    ScriptedDevice::Options o;
    o.start_hundredths = start;
    o.start.edition = edition;
    o.start.set = {"all-sides"};
    if (practice) o.start.set.push_back("practice");
    return o;
}

PracticeStudent::Habits habits(int turns, bool misses_everything_once = false) {
    PracticeStudent::Habits h;
    h.turns = turns;
    h.misses_everything_once = misses_everything_once;
    return h;
}

Image field_of(const Image& screen) {
    return testing_support::crop(screen, field_x, field_y, field_width, field_height);
}

// The picture field with nothing in it but the view of the scenario from the side.
Image view_alone(int scenario, Side side) {
    ScriptedDevice device;
    Image image;
    testing_support::run_on(device, [&] {
        screen::set_graphics_mode(9);
        screen::clear_screen();
        screen::draw_line({20, 40}, {300, 175}, 1, screen::LineKind::filled_box);
        screen::draw_line({20, 40}, {300, 175}, 11, screen::LineKind::box);
        trainer::draw_vessel_view(trainer::scenario_vessel(scenario), trainer::bearing_of(side));
        image = field_of(testing_support::current_image());
    });
    return image;
}

const char* edition_name(Edition edition) {
    return edition == Edition::german ? "German" : "English";
}

// Twelve turns in each edition, every question answered wrong once first: each picture is the
// view of its scenario from its side and nothing else, the side question comes first with its
// four sides, is marked like the others, and no silhouette is asked for.
TEST(AllSides, TurnsShowTheVesselFromItsSideAndAskFromWhereFirst) {
    for (const Edition edition : {Edition::german, Edition::english}) {
        SCOPED_TRACE(edition_name(edition));
        PracticeStudent student(every_side(edition), habits(12, true));
        const trainer::Texts& t = trainer::texts_of(edition);
        std::vector<Image> fields;
        std::vector<std::string> first_questions;
        int marked_green = 0, marked_red = 0, retries = 0;
        std::string last_question;
        student.at_present = [&] {
            const auto& offered = student.offered();
            if (offered.empty()) return;
            const std::string& question = offered.back().choices.question;
            // The picture as the side question waits, once a turn.
            if (question == t.choices.side_question && last_question != question) {
                fields.push_back(field_of(testing_support::current_image()));
            }
            last_question = question;
        };
        const auto end = testing_support::run_trainer(student);
        EXPECT_FALSE(end.ended);
        ASSERT_EQ(student.turns().size(), 12u);
        ASSERT_EQ(fields.size(), 12u);
        for (size_t turn = 0; turn < 12; ++turn) {
            const int scenario = student.turns()[turn];
            const Side side = student.sides()[turn];
            EXPECT_TRUE(fields[turn].pixels == view_alone(scenario, side).pixels)
                << "turn " << turn + 1 << ": scenario " << scenario;
        }
        // The offers: the side question before the vessel question in every turn, with its
        // four sides in order and Escape; never the silhouette question.
        const auto& offered = student.offered();
        std::string before;
        for (const auto& o : offered) {
            const screen::Choices& c = o.choices;
            EXPECT_NE(c.question, t.choices.silhouette_question);
            if (c.question == t.choices.vessel_question && before != c.question) {
                EXPECT_EQ(before, t.choices.side_question);
            }
            if (c.question == t.choices.side_question) {
                ASSERT_EQ(c.keys.size(), 5u);
                for (int k = 1; k <= 4; ++k) {
                    EXPECT_EQ(c.keys[k - 1].key, std::string(1, static_cast<char>('0' + k)));
                    EXPECT_EQ(c.keys[k - 1].meaning, t.sides.names[static_cast<size_t>(k)]);
                }
                EXPECT_EQ(c.keys[4].key, "\x1b");
            }
            // The judgement of a side answer, told with the next offer.
            for (int k = 1; k <= 4; ++k) {
                const std::string name(t.sides.names[static_cast<size_t>(k)]);
                if (c.result == std::string(t.choices.right) + name) ++marked_green;
                if (c.result == std::string(t.choices.wrong) + name) ++marked_red;
            }
            retries += c.question == t.choices.side_question && before == c.question;
            before = c.question;
        }
        // Where every side shows the same lights no answer is wrong.
        int can_miss = 0;
        for (size_t turn = 0; turn < 12; ++turn) {
            bool any_wrong = false;
            for (int k = 1; k <= 4; ++k) {
                any_wrong =
                    any_wrong || !trainer::looks_alike(student.turns()[turn], student.sides()[turn],
                                                       trainer::side_of_number(k));
            }
            can_miss += any_wrong;
        }
        EXPECT_EQ(marked_green, 12);
        EXPECT_EQ(marked_red, can_miss);
        EXPECT_EQ(retries, can_miss);
    }
}

// The student, who also looks at the screen as each wait begins, before it answers.
class LookingStudent : public PracticeStudent {
public:
    using PracticeStudent::PracticeStudent;
    std::function<void(const screen::Choices&)> at_offer;
    void offer_choices(const screen::Choices& choices) override {
        if (at_offer) at_offer(choices);
        PracticeStudent::offer_choices(choices);
    }
};

// On the screen: the heading and the four sides below the picture, the right one green once
// answered and the others grey; the day-signal panel takes their place later in the turn.
TEST(AllSides, TheSideQuestionStandsBelowThePictureUntilThePanelComes) {
    for (const Edition edition : {Edition::german, Edition::english}) {
        SCOPED_TRACE(edition_name(edition));
        LookingStudent student(every_side(edition), habits(1));
        const trainer::Texts& t = trainer::texts_of(edition);
        const auto name = [&](int k) { return t.sides.names[static_cast<size_t>(k)]; };
        int asked = 0, answered = 0, cleared = 0;
        student.at_offer = [&](const screen::Choices& c) {
            const int right = trainer::side_number(trainer::program.current_side);
            if (c.question == t.choices.side_question) {
                // Nothing left of the hints under the first picture.
                EXPECT_TRUE(testing_support::cells_blank(15, 40, 41));
                EXPECT_TRUE(testing_support::cells_blank(16, 40, 41));
                EXPECT_TRUE(testing_support::shows(14, 4, t.sides.heading, 11));
                for (int k = 1; k <= 4; ++k) {
                    EXPECT_TRUE(testing_support::shows(14 + k, 8, name(k), 15));
                }
                ++asked;
            }
            if (c.question == t.choices.vessel_question) {
                for (int k = 1; k <= 4; ++k) {
                    EXPECT_TRUE(testing_support::shows(14 + k, 8, name(k), k == right ? 10 : 7));
                }
                ++answered;
            }
            if (c.question == t.choices.day_signal_question) {
                EXPECT_TRUE(testing_support::cells_blank(14, 4, 30) ||
                            testing_support::text_at(14, 4, 30) != t.sides.heading);
                for (int k = 1; k <= 4; ++k) {
                    EXPECT_NE(testing_support::text_at(14 + k, 8, static_cast<int>(name(k).size())),
                              name(k));
                }
                ++cleared;
            }
        };
        testing_support::run_trainer(student);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(answered, 1);
        EXPECT_EQ(cleared, 1);
    }
}

// Without practice every pair of scenario and side comes once before any comes again, and no
// scenario twice running while others are left.
TEST(AllSides, EveryScenarioFromEverySideOnceBeforeAnyComesAgain) {
    constexpr int pairs = trainer::scenario_count * 4;
    PracticeStudent student(every_side(Edition::german), habits(pairs + 2));
    testing_support::run_trainer(student);
    ASSERT_EQ(student.turns().size(), static_cast<size_t>(pairs + 2));
    std::set<std::pair<int, Side>> first_cycle;
    for (int turn = 0; turn < pairs; ++turn) {
        first_cycle.insert({student.turns()[turn], student.sides()[turn]});
    }
    EXPECT_EQ(first_cycle.size(), static_cast<size_t>(pairs));
    std::set<Side> sides(student.sides().begin(), student.sides().end());
    EXPECT_EQ(sides.size(), 4u);
    int twice_running = 0;
    for (int turn = 1; turn < pairs; ++turn) {
        twice_running += student.turns()[turn] == student.turns()[turn - 1];
    }
    EXPECT_LE(twice_running, 3) << "only among the last pairs of a cycle";
}

// Keys that come by the clock instead of at the waits, over hundreds of turns seen from every
// side, with and without practice: typed while a list builds up, in a pause or while a signal
// sounds, they never take a turn past its side question, which comes before the vessel
// question in every turn; and the program never stops or scrolls the screen away.
TEST(AllSides, KeysByTheClockNeverSkipTheSideQuestion) {
    for (const bool practice : {false, true}) {
        SCOPED_TRACE(practice ? "practice" : "no practice");
        std::mt19937 random(practice ? 7 : 11);
        const std::string keys = "0123456789a mnoxyw";
        ScriptedDevice device(every_side(Edition::german, practice));
        double at = 0;
        for (int i = 0; i < 6000; ++i) {
            at += std::uniform_real_distribution<>(0.01, 0.4)(random);
            device.add_key(
                at,
                std::string(
                    1, keys[std::uniform_int_distribution<size_t>(0, keys.size() - 1)(random)]));
        }
        const auto end = testing_support::run_trainer(device);
        EXPECT_FALSE(end.ended) << end.message;
        EXPECT_NE(testing_support::text_at(2, 1, 80).find("Lichter und Signale"), std::string::npos)
            << "the title row is still the title";
        const trainer::Texts::Choices& c = trainer::texts().choices;
        // A turn's questions after the vessel question end what the side question opened.
        bool side_asked = false;
        int side_questions = 0, vessel_questions_first = 0;
        std::string before;
        for (const auto& o : device.offered()) {
            const std::string& question = o.choices.question;
            if (question == c.side_question) {
                side_questions += before != question;
                side_asked = true;
            } else if (question == c.vessel_question) {
                if (before != question) {
                    ++vessel_questions_first;
                    EXPECT_TRUE(side_asked) << "a vessel question without the side question, after "
                                            << side_questions << " side questions";
                }
            } else if (question == c.state_question) {
                side_asked = false;
            }
            before = question;
        }
        EXPECT_GT(side_questions, 100);
        EXPECT_GE(side_questions, vessel_questions_first);
    }
}

// The hints under the first picture say that the vessels are seen from all four sides.
TEST(AllSides, TheHintsSayFromAllFourSides) {
    for (const Edition edition : {Edition::german, Edition::english}) {
        SCOPED_TRACE(edition_name(edition));
        PracticeStudent student(every_side(edition), habits(1));
        const trainer::Texts& t = trainer::texts_of(edition);
        bool seen = false;
        student.at_present = [&] {
            seen =
                seen || (testing_support::stands(framebuffer(), 15, 12, t.hints.every_side, 11) &&
                         testing_support::stands(framebuffer(), 16, 14, t.hints.four_sides, 11));
        };
        testing_support::run_trainer(student);
        EXPECT_TRUE(seen);
    }
}

// Practice seen from every side: every pair is a card of its own, the rule line names what the
// side shows, and the choices after the turn tell it at length.
TEST(AllSides, PracticeKeepsACardForEverySide) {
    for (const Edition edition : {Edition::german, Edition::english}) {
        SCOPED_TRACE(edition_name(edition));
        LookingStudent student(every_side(edition, true), habits(16));
        const trainer::Texts& t = trainer::texts_of(edition);
        std::vector<std::string> rule_lines, told;
        student.at_offer = [&](const screen::Choices& c) {
            if (c.question != t.choices.next_vessel_question) return;
            rule_lines.push_back(testing_support::text_at(14, 40, 41));
            told.push_back(c.result);
        };
        testing_support::run_trainer(student);
        ASSERT_EQ(student.turns().size(), 16u);
        ASSERT_EQ(rule_lines.size(), 16u);
        for (size_t turn = 0; turn < 16; ++turn) {
            const auto side = static_cast<size_t>(student.sides()[turn]);
            const std::string rule(t.sides.rules[side]);
            EXPECT_EQ(rule_lines[turn].substr(0, rule.size()), rule) << "turn " << turn + 1;
            EXPECT_LE(rule.size(), 41u);
            // The judgement of the last answer, then the side's rule at length.
            EXPECT_TRUE(told[turn].starts_with(t.choices.right)) << told[turn];
            EXPECT_TRUE(told[turn].ends_with(" " + std::string(t.sides.rules_at_length[side])))
                << told[turn];
        }

        const trainer::ProgressRecord record =
            trainer::read_progress_record(student.named_texts()["practice"]);
        ASSERT_EQ(record.status, trainer::ProgressRecord::Status::loaded);
        EXPECT_EQ(record.progress.turn, 16);
        std::set<Side> graded_sides;
        int graded = 0;
        for (int i = 0; i < trainer::card_count; ++i) {
            if (record.progress.cards[static_cast<size_t>(i)].box == 2) {
                ++graded;
                graded_sides.insert(trainer::card_at(i).side);
            }
        }
        EXPECT_EQ(graded, 16) << "every turn known: sixteen cards in box 2";
        EXPECT_GT(graded_sides.size(), 1u);
        for (size_t turn = 0; turn < 16; ++turn) {
            EXPECT_EQ(record.progress.of({student.turns()[turn], student.sides()[turn]}).box, 2);
            if (turn > 0) {
                EXPECT_NE(student.turns()[turn], student.turns()[turn - 1]);
            }
        }
    }
}

// Whole turn screens of three scenarios from all four sides, at the state question, on one
// sheet for people to look at; kept in step with the program.
TEST(AllSides, TurnScreensOfThreeVesselsFromAllSides) {
    constexpr int gap = 6, width = 640, height = 350;
    Image sheet;
    sheet.width = 4 * width + 5 * gap;
    sheet.height = 3 * height + 4 * gap;
    sheet.pixels.assign(static_cast<size_t>(sheet.width) * sheet.height, {0, 0, 0});
    int row = 0;
    for (const int scenario : {1, 7, 12}) {
        for (const Side side : trainer::all_sides) {
            LookingStudent student(every_side(Edition::german), habits(1));
            trainer::fix_scenario_picker([&] {
                trainer::program.current_side = side;
                return scenario;
            });
            Image shown;
            student.at_offer = [&](const screen::Choices& c) {
                if (c.question == trainer::texts().choices.state_question && shown.pixels.empty())
                    shown = testing_support::current_image();
            };
            testing_support::run_trainer(student);
            trainer::fix_scenario_picker({});
            ASSERT_FALSE(shown.pixels.empty());
            EXPECT_TRUE(field_of(shown).pixels == view_alone(scenario, side).pixels);
            testing_support::paste(sheet, shown, gap + static_cast<int>(side) * (width + gap),
                                   gap + row * (height + gap));
        }
        ++row;
    }
    EXPECT_EQ(testing_support::keep_sheet_in_step(
                  testing_support::reference_dir() + "/../all_sides_turns_sheet.png", sheet),
              "");
}

}  // namespace

namespace {

// Two vessels that show the same lights from one side: from astern a tow's length does not
// show (its masthead lights are hidden), so either tug's shape is a right answer there.
TEST(AllSides, OnlyTheTwoTugsLookAlikeFromAstern) {
    std::vector<std::string> alike;
    for (int scenario = 1; scenario <= trainer::scenario_count; ++scenario) {
        for (const Side side : trainer::all_sides) {
            for (const int other : trainer::look_alike_scenarios(scenario, side)) {
                alike.push_back(std::to_string(scenario) + "~" + std::to_string(other) + " side " +
                                std::to_string(static_cast<int>(side)));
            }
        }
    }
    EXPECT_EQ(alike, (std::vector<std::string>{"12~13 side 2", "13~12 side 2"}));
    PracticeStudent student(every_side(Edition::german), habits(1));
    trainer::fix_scenario_picker([] {
        trainer::program.current_side = Side::astern;
        return 13;
    });
    testing_support::run_trainer(student);
    trainer::fix_scenario_picker({});
    // The diamond of the long tow, and no shape, the short one's.
    EXPECT_TRUE(trainer::right_for_a_look_alike(&trainer::AnswerKey::day_signal, 0));
    EXPECT_FALSE(trainer::right_for_a_look_alike(&trainer::AnswerKey::day_signal, 2));
    EXPECT_FALSE(trainer::right_for_a_look_alike(&trainer::AnswerKey::vessel, 1));
}

// Which sides of a scenario a learner cannot tell apart by Rule 21 and Annex I: only lights
// seen all round, in one line or in mirror images, with no masthead or anchor lights to tell
// bow from stern.
TEST(AllSides, SidesThatShowTheSameLightsAreAllRightAnswers) {
    using S = Side;
    const std::vector<std::pair<S, S>> every_pair = {
        {S::ahead, S::starboard},  {S::ahead, S::astern},   {S::ahead, S::port},
        {S::starboard, S::astern}, {S::starboard, S::port}, {S::astern, S::port}};
    const std::vector<std::pair<S, S>> end_on = {{S::ahead, S::astern}};
    const std::vector<std::pair<S, S>> end_on_and_side_on = {{S::ahead, S::astern},
                                                             {S::starboard, S::port}};
    // Two reds, or red-white-red, and nothing else: the same from everywhere.
    const std::map<int, std::vector<std::pair<S, S>>> alike = {
        {3, every_pair},
        {5, every_pair},
        // Red over white with the gear light: mirrored side on, nothing tells the bow.
        {10, end_on_and_side_on},
        // Anchor lights tell the bow side on, never ahead from astern.
        {15, end_on},
        {16, end_on},
        {17, end_on},
        {18, end_on}};
    for (int scenario = 1; scenario <= trainer::scenario_count; ++scenario) {
        const auto found = alike.find(scenario);
        for (const auto& [a, b] : every_pair) {
            bool expected = false;
            if (found != alike.end()) {
                for (const auto& pair : found->second)
                    expected = expected || pair == std::pair{a, b};
            }
            EXPECT_EQ(trainer::looks_alike(scenario, a, b), expected)
                << "scenario " << scenario << ": " << static_cast<int>(a) << " and "
                << static_cast<int>(b);
            EXPECT_EQ(trainer::looks_alike(scenario, b, a), expected) << "scenario " << scenario;
        }
    }
}

}  // namespace
