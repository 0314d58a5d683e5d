// A student at the real window: reads the picture, answers every question (some wrong
// first), sees each answer turn green or red and back, and plays on past the restart of the
// list, when the trainer announces repetitions and asks about silhouettes again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

#include "tests/window/harness/scenario_pictures.h"
#include "tests/window/harness/turn_screens.h"
#include "trainer/all_sides.h"
#include "trainer/catalogue.h"
#include "trainer/texts.h"

namespace {

using namespace window_testing;

constexpr int right_colour = 10, wrong_colour = 12, decided_colour = 7;
constexpr int number_colour = 13, answer_colour = 15;

ScreenTest showing(const AnswerCell& cell, int colour) {
    return [cell, colour](const ScreenReading& s) { return cell_shows(s, cell, colour); };
}

ScreenTest both(ScreenTest a, ScreenTest b) {
    return [a, b](const ScreenReading& s) { return a(s) && b(s); };
}

ScreenTest text(int row, int column, std::string t, int colour) {
    return [=](const ScreenReading& s) { return s.shows(row, column, t, colour); };
}

ScreenTest text(const testing_support::ScreenText& t) {
    return text(t.row, t.column, std::string(t.text), t.colour);
}

ScreenTest texts(const std::vector<testing_support::ScreenText>& all) {
    return [all](const ScreenReading& s) { return testing_support::shows_all(s.view(), all); };
}

ScreenTest retry_of(testing_support::Wait wait) { return text(testing_support::retry_text(wait)); }

const testing_support::ScreenWords& words() { return testing_support::screen_words(); }

// The day-signal prompt without its 0, beside the remark on a wrong 0.
ScreenTest shortened_day_prompt() {
    for (const testing_support::WaitSign& sign : testing_support::wait_signs()) {
        if (sign.wait == Wait::day && sign.kind == testing_support::SignKind::shortened_prompt) {
            return texts(sign.texts);
        }
    }
    throw std::logic_error("no shortened day-signal prompt");
}

std::string cell_name(const AnswerCell& cell) {
    return "row " + std::to_string(cell.row) + " column " + std::to_string(cell.column);
}

// The side question's words, from the program's own tables of the edition the window shows.
const trainer::Texts& shown_texts() {
    return trainer::texts_of(testing_support::reading_edition());
}

// Below the picture: the heading, the four sides, the prompt.
bool at_side_question(const ScreenReading& s) {
    const trainer::Texts& t = shown_texts();
    const trainer::TextPiece& prompt = t.prompts.choose_side.front();
    if (!s.shows(14, 4, t.sides.heading, 11) || !s.shows(19, 8, prompt.text, prompt.colour)) {
        return false;
    }
    for (int k = 1; k <= 4; ++k) {
        if (!s.shows(14 + k, 8, t.sides.names[static_cast<size_t>(k)], answer_colour)) return false;
    }
    return true;
}

AnswerCell side_cell(int k) {
    return {14 + k, 8, std::string(shown_texts().sides.names[static_cast<size_t>(k)])};
}

// The side question's retry, where a wrong side puts it.
ScreenTest side_retry() {
    const trainer::TextPiece& retry = shown_texts().retries.try_again.front();
    return text(19, 8, std::string(retry.text), retry.colour);
}

enum class Question { none, vessel, state, day_signal, fog_signal };

class RobotStudent {
public:
    RobotStudent(XServer& server, TrainerWindow& window) : server_(server), window_(window) {}

    void press(char key) {
        if (!window_testing::press(server_, window_, std::string(1, key))) {
            throw std::runtime_error(std::string("could not press ") + key);
        }
    }

    ScreenReading await(const ScreenTest& test, const std::string& what) {
        return await_screen(window_, test, what + " (picture " + std::to_string(pictures_) + ")");
    }

    // A wrong answer: red for a moment, then its rest colour with the question's retry text.
    void answer_wrong(char key, const AnswerCell& cell, int rest, const ScreenTest& retry) {
        press(key);
        await(showing(cell, wrong_colour), "red at " + cell_name(cell));
        await(both(showing(cell, rest), retry), "the retry after " + cell_name(cell));
    }

    ScreenReading answer_right(char key, const AnswerCell& cell) {
        press(key);
        return await(showing(cell, right_colour), "green at " + cell_name(cell));
    }

    // Waits for the next picture, up to its vessel question; `other_than` is the picture that
    // the key a replaced.
    SeenScenario next_picture(std::optional<SeenScenario> other_than) {
        ++pictures_;
        // From the second list cycle on the prompt has the hint for the key a, printed
        // just after it.
        const ScreenReading shown = await(
            [&](const ScreenReading& s) {
                const auto in_field = scenario_in(s.picture());
                return in_field && !(other_than && *in_field == *other_than) &&
                       at_new_vessel_question(s) && (!repeats_ || shows_other_picture_hint(s));
            },
            "the vessel question");
        const SeenScenario seen = *scenario_in(shown.picture());
        EXPECT_EQ(seen.silhouette, silhouettes_) << "picture " << pictures_;
        if (!repeats_) {
            const auto later = window_.picture();
            EXPECT_TRUE(later && !shows_other_picture_hint(ScreenReading(*later)))
                << "the hint for the key a before the list restarted, picture " << pictures_;
        }
        EXPECT_TRUE(cycle_.insert(seen.scenario).second)
            << "scenario " << seen.scenario << " twice in a list cycle, picture " << pictures_;
        return seen;
    }

    // The title, the silhouette question and the first turn's continue prompt.
    SeenScenario start() {
        await(at_continue_prompt, "the title");
        press(' ');
        await(at_silhouette_question, "the silhouette question");
        EXPECT_FALSE(shows_repeats_message(await(at_silhouette_question, "the question")));
        press(words().without_silhouette);
        await(
            [](const ScreenReading& s) {
                return at_continue_prompt(s) && scenario_in(s.picture());
            },
            "the first picture");
        press(' ');
        return next_picture(std::nullopt);
    }

    // After every picture of the list it starts afresh: the message, the silhouette question again.
    void restart_list() {
        const ScreenReading asked = await(
            [](const ScreenReading& s) {
                return at_silhouette_question(s) && shows_repeats_message(s);
            },
            "the restart of the list");
        EXPECT_EQ(scenario_in(asked.picture()), std::nullopt) << "no picture yet";
        press(words().with_silhouette);
        silhouettes_ = true;
        repeats_ = true;
        cycle_.clear();
    }

    SeenScenario another_picture(const SeenScenario& shown) {
        press('a');
        return next_picture(shown);
    }

    void play_turn(int scenario, Question wrong, bool variant) {
        const RightAnswers right = right_answers(scenario);
        vessel(right.vessel - '0', wrong == Question::vessel);
        state(right, wrong == Question::state);
        day_signal(right.day_signal, wrong == Question::day_signal, variant);
        fog_signal(right.fog_signal - '0', wrong == Question::fog_signal);
    }

    // Seen from every side: the title, then the first picture without a silhouette question.
    SeenView start_every_side() {
        await(at_continue_prompt, "the title");
        press(' ');
        await([](const ScreenReading& s) { return at_continue_prompt(s) && view_in(s.picture()); },
              "the first picture");
        press(' ');
        return next_view();
    }

    // The next picture, up to its side question; no pair of scenario and side twice.
    SeenView next_view() {
        ++pictures_;
        const ScreenReading shown = await(
            [&](const ScreenReading& s) { return view_in(s.picture()) && at_side_question(s); },
            "the side question");
        const SeenView seen = *view_in(shown.picture());
        EXPECT_EQ(scenario_in(shown.picture()), std::nullopt) << "no light picture";
        // For people to look at: KVR_WINDOW_SHOTS names a folder for each side question.
        if (const char* folder = std::getenv("KVR_WINDOW_SHOTS")) {
            window_.picture(std::string(folder) + "/side_question_" + std::to_string(pictures_) +
                            ".png");
        }
        // A picture that two pairs show alike may come once for each.
        const int times = ++views_[{seen.scenario, static_cast<int>(seen.side)}];
        EXPECT_LE(times, views_alike(shown.picture()))
            << "scenario " << seen.scenario << " from side " << static_cast<int>(seen.side)
            << " twice, picture " << pictures_;
        return seen;
    }

    // From where she is seen, wrong first if told to where a side looks different; then the
    // turn's other questions.
    void play_side_turn(const SeenView& seen, Question wrong, bool side_wrong, bool variant) {
        std::optional<int> other;
        for (int k = 1; k <= 4 && !other; ++k) {
            if (!trainer::looks_alike(seen.scenario, seen.side, trainer::side_of_number(k))) {
                other = k;
            }
        }
        if (side_wrong && other) {
            answer_wrong(static_cast<char>('0' + *other), side_cell(*other), answer_colour,
                         side_retry());
        }
        const int right = trainer::side_number(seen.side);
        answer_right(static_cast<char>('0' + right), side_cell(right));
        await(at_new_vessel_question, "the vessel question");
        play_turn(seen.scenario, wrong, variant);
    }

    int pictures() const { return pictures_; }

private:
    void vessel(int right, bool wrong_first) {
        if (wrong_first) {
            const int wrong = (right + 1) % 10;
            answer_wrong(static_cast<char>('0' + wrong), vessel_cell(wrong), answer_colour,
                         retry_of(Wait::vessel));
        }
        const ScreenReading answered =
            answer_right(static_cast<char>('0' + right), vessel_cell(right));
        for (int k = 0; k <= 9; ++k) {
            EXPECT_TRUE(k == right || cell_shows(answered, vessel_cell(k), decided_colour)) << k;
        }
    }

    void state(const RightAnswers& right, bool wrong_first) {
        await(at_state_prompt, "the state question");
        const int state = right.state - '0';
        if (wrong_first) {
            const int wrong = state % 5 + 1;
            answer_wrong(static_cast<char>('0' + wrong), state_cell(wrong), answer_colour,
                         retry_of(Wait::state));
        }
        answer_right(right.state, state_cell(state));
        if (!right.further) return;
        await(at_further_state_prompt, "the further possibility");
        if (wrong_first) {
            answer_wrong('5', state_cell(5), decided_colour, retry_of(Wait::further));
        }
        const ScreenReading both_right =
            answer_right(*right.further, state_cell(*right.further - '0'));
        EXPECT_TRUE(cell_shows(both_right, state_cell(state), right_colour));
    }

    void day_signal(const std::string& right, bool wrong_first, bool variant) {
        await(at_day_signal_prompt, "the day-signal question");
        const int shape = right[0] - '0';
        const auto retry = retry_of(Wait::day);
        if (wrong_first && shape != 0 && right.size() == 1 && variant) {
            // No day signal, for a vessel that shows one: red beside a shortened prompt.
            press('0');
            await(texts(words().no_day_signal_wrong), "the wrong 0");
            await(shortened_day_prompt(), "the shortened prompt");
        } else if (wrong_first) {
            const int wrong = right.size() > 1 ? 3 : shape % 8 + 1;
            answer_wrong(static_cast<char>('0' + wrong), day_signal_cell(wrong), number_colour,
                         retry);
        }
        if (shape == 0) {
            press('0');
            await(text(words().no_day_signal_right), "no day signal, green");
            return;
        }
        // The two shapes of scenario 17 in either order.
        const std::string keys = variant ? std::string(right.rbegin(), right.rend()) : right;
        answer_right(keys[0], day_signal_cell(keys[0] - '0'));
        if (keys.size() == 1) return;
        await(at_second_day_signal_prompt, "the second day signal");
        const ScreenReading both_right = answer_right(keys[1], day_signal_cell(keys[1] - '0'));
        EXPECT_TRUE(cell_shows(both_right, day_signal_cell(keys[0] - '0'), right_colour));
    }

    void fog_signal(int right, bool wrong_first) {
        await(at_fog_signal_prompt, "the fog-signal question");
        if (wrong_first) {
            const int wrong = right % 4 + 1;
            answer_wrong(static_cast<char>('0' + wrong), fog_signal_cell(wrong), answer_colour,
                         retry_of(Wait::fog));
        }
        answer_right(static_cast<char>('0' + right), fog_signal_cell(right));
        const ScreenReading end = await(at_next_vessel_prompt, "the end of the turn");
        EXPECT_TRUE(cell_shows(end, fog_signal_cell(right), right_colour));
        for (int k = 1; k <= 4; ++k) {
            EXPECT_TRUE(k == right || cell_shows(end, fog_signal_cell(k), decided_colour)) << k;
        }
    }

    XServer& server_;
    TrainerWindow& window_;
    int pictures_ = 0;
    bool silhouettes_ = false;
    bool repeats_ = false;
    std::set<int> cycle_;
    std::map<std::pair<int, int>, int> views_;
};

void play_twenty_turns_past_the_restart(const std::vector<std::string>& argv) {
    XServer server(1024, 768);
    ASSERT_TRUE(server.ok()) << "no virtual X server";
    TrainerWindow trainer(server, argv);
    ASSERT_TRUE(trainer.window());
    RobotStudent student(server, trainer);

    constexpr int full_turns = 20;
    // Pictures left at once with the key a: one in each list cycle.
    const std::set<int> left_with_a = {4, 21};
    SeenScenario shown = student.start();
    int played = 0;
    while (played < full_turns) {
        if (left_with_a.contains(student.pictures())) {
            shown = student.another_picture(shown);
            continue;
        }
        ++played;
        const auto wrong = static_cast<Question>(played % 5);
        student.play_turn(shown.scenario, wrong, (played / 5) % 2 == 1);
        if (played == full_turns) break;
        student.press(' ');
        if (student.pictures() == trainer::scenario_count) student.restart_list();
        shown = student.next_picture(std::nullopt);
    }
    EXPECT_GT(student.pictures(), trainer::scenario_count) << "the list restarted";
}

TEST(RobotStudent, PlaysTwentyTurnsPastTheRestartOfTheList) {
    play_twenty_turns_past_the_restart({KVR_TRAINER_BINARY});
}

// The same student reads and answers the English edition by its own words and keys.
TEST(RobotStudent, PlaysTwentyTurnsOfTheEnglishEditionPastTheRestart) {
    const testing_support::ReadingEdition english(screen::Edition::english);
    play_twenty_turns_past_the_restart({KVR_TRAINER_BINARY, "--lang=en"});
}

// Seen from every side, with and without practice: twelve whole turns, each side answered
// (wrong first in some turns, where a wrong side exists), no pair of scenario and side twice.
void play_twelve_turns_from_every_side(std::vector<std::string> argv) {
    XServer server(1024, 768);
    ASSERT_TRUE(server.ok()) << "no virtual X server";
    char pattern[] = "/tmp/kvr-every-side-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string state_home = pattern;
    {
        TrainerWindow trainer(server, argv, {{"XDG_STATE_HOME", state_home}});
        ASSERT_TRUE(trainer.window());
        RobotStudent student(server, trainer);
        constexpr int turns = 12;
        SeenView shown = student.start_every_side();
        for (int played = 1; played <= turns; ++played) {
            const auto wrong = static_cast<Question>(played % 5);
            student.play_side_turn(shown, wrong, played % 3 == 1, (played / 5) % 2 == 1);
            if (played == turns) break;
            student.press(' ');
            shown = student.next_view();
        }
        EXPECT_EQ(student.pictures(), turns);
    }
    std::filesystem::remove_all(state_home);
}

TEST(RobotStudent, PlaysTwelveTurnsFromEverySide) {
    play_twelve_turns_from_every_side({KVR_TRAINER_BINARY, "--all-sides"});
}

TEST(RobotStudent, PlaysTwelveTurnsFromEverySideInPractice) {
    play_twelve_turns_from_every_side({KVR_TRAINER_BINARY, "--all-sides", "--practice"});
}

TEST(RobotStudent, PlaysTwelveEnglishTurnsFromEverySide) {
    const testing_support::ReadingEdition english(screen::Edition::english);
    play_twelve_turns_from_every_side({KVR_TRAINER_BINARY, "--lang=en", "--all-sides"});
}

TEST(RobotStudent, PlaysTwelveEnglishTurnsFromEverySideInPractice) {
    const testing_support::ReadingEdition english(screen::Edition::english);
    play_twelve_turns_from_every_side(
        {KVR_TRAINER_BINARY, "--lang=en", "--all-sides", "--practice"});
}

}  // namespace
