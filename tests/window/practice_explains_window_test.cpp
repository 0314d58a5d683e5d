// Practice mode in the real window explains a vessel answered wrong twice, in both editions:
// the right entry in yellow, the retry row saying it, and its key going on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/right_answers.h"
#include "tests/window/harness/scenario_pictures.h"
#include "tests/window/harness/turn_screens.h"
#include "trainer/texts.h"

namespace {

using namespace window_testing;
namespace fs = std::filesystem;

constexpr int yellow = 14, magenta = 13;

TEST(PracticeExplainsWindow, ShowsTheRightVesselAfterTheSecondWrongKey) {
    for (const screen::Edition edition : {screen::Edition::german, screen::Edition::english}) {
        const bool english = edition == screen::Edition::english;
        SCOPED_TRACE(english ? "English" : "German");
        // Lives until the end of the pass, so every screen read and every text looked up below
        // falls within its scope.
        const testing_support::ReadingEdition reading(edition);
        // mkdtemp writes the folder's name over the X's, so this has to be a writable array, and
        // state_home is set only after the call. Each edition gets a fresh folder, so the second
        // pass finds no progress from the first.
        char pattern[] = "/tmp/kvr-practice-explains-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        const fs::path state_home = pattern;
        XServer server{1024, 768};
        ASSERT_TRUE(server.ok()) << "no virtual X server";
        std::vector<std::string> argv{KVR_TRAINER_BINARY, "--practice"};
        if (english) argv.emplace_back("--lang=en");
        TrainerWindow trainer(server, argv, {{"XDG_STATE_HOME", state_home.string()}});
        ASSERT_TRUE(trainer.window());
        const auto press = [&](std::string_view keys) {
            EXPECT_TRUE(window_testing::press(server, trainer, keys)) << keys;
        };

        await_screen(trainer, at_continue_prompt, "the title");
        press(" ");
        await_screen(trainer, at_silhouette_question, "the silhouette question");
        press(std::string(1, testing_support::screen_words().without_silhouette));
        const ScreenReading first = await_screen(
            trainer,
            [](const ScreenReading& s) {
                // The title satisfies at_continue_prompt too, so the picture must also be
                // recognised; this also guarantees a value for the dereference that follows.
                return at_continue_prompt(s) && scenario_in(s.picture());
            },
            "the first picture");
        const int scenario = scenario_in(first.picture())->scenario;
        press(" ");
        await_screen(trainer, at_new_vessel_question, "the vessel question");

        const char right = testing_support::right_answers(scenario).vessel;
        // Two different digits, neither of them the right one: for '1' the keys are 2 then 3, for
        // '2' they are 1 then 3, for '3' and up 1 then 2.
        const std::string wrong = right == '1' ? "23" : right == '2' ? "13" : "12";
        const testing_support::ScreenText& retry = testing_support::retry_text(Wait::vessel);
        press(wrong.substr(0, 1));
        // The second wrong key waits until the program has visibly taken the first, so that it
        // counts as a second answer.
        await_screen(
            trainer,
            [&](const ScreenReading& s) {
                return s.shows(retry.row, retry.column, retry.text, retry.colour);
            },
            "the retry text after one wrong key");

        press(wrong.substr(1, 1));
        const std::string words(trainer::texts_of(edition).retries.answer_is.front().text);
        // The digit follows the words directly, one column per byte: words of 10 bytes starting at
        // column 40 would put it at column 50.
        const auto words_end = static_cast<int>(retry.column + words.size());
        const AnswerCell entry = vessel_cell(right - '0');
        await_screen(
            trainer,
            [&](const ScreenReading& s) {
                // All three must hold in one reading: the vessel's entry and the words in yellow,
                // the digit after them in magenta.
                return cell_shows(s, entry, yellow) &&
                       s.shows(retry.row, retry.column, words, yellow) &&
                       s.shows(retry.row, words_end, std::string(1, right), magenta);
            },
            "the right vessel after two wrong keys");
        trainer.picture(english ? "practice_explains_en.png" : "practice_explains_de.png");

        press(std::string(1, right));
        await_screen(trainer, at_state_prompt, "the state question");
        EXPECT_TRUE(server.send_keys(*trainer.window(), {"Escape"}));
        EXPECT_TRUE(ended_cleanly(trainer, server, 10));
        // Removed only after the program has been waited for, since it keeps its state in there.
        fs::remove_all(state_home);
    }
}

}  // namespace
