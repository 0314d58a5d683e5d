// The title screen, the first turn's head, the prompts' loops, pauses and the silhouette question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/readback.h"
#include "tests/program/question_support.h"
#include "tests/support/cells.h"
#include "tests/support/picture.h"
#include "tests/support/run.h"
#include "trainer/state.h"
#include "trainer/trainer.h"

namespace {

using screen::RecordedSound;
using screen::ScriptedDevice;
using testing_support::run_on;
using testing_support::run_trainer;
using testing_support::shows;
using trainer::SilhouetteMode;

// The colour of a cell's glyph, 0 for a blank cell, -1 when the cell holds no text.
int cell_colour(int row, int column) {
    const int colour = testing_support::text_colour(row, column, 1);
    return colour == -1 ? 0 : colour == -2 ? -1 : colour;
}

int bells(const ScriptedDevice& device) {
    int count = 0;
    for (const auto& s : device.sounds()) count += s.kind == RecordedSound::Kind::bell;
    return count;
}

TEST(TitleScreen, LaysOutBannerTitleVersionAndIntroPicture) {
    ScriptedDevice device;
    const auto end = run_trainer(device);
    ASSERT_FALSE(end.ended);
    EXPECT_EQ(testing_support::compare_with_reference(testing_support::current_image(),
                                                      "de/title_screen.png"),
              "");
    // Background shows pure blue.
    EXPECT_EQ(screen::current_frame().palette[0], (screen::Rgb{0, 0, 0xFF}));
    // The banner's three boxes.
    EXPECT_EQ(screen::pixel_attribute(20, 5), 12);
    EXPECT_EQ(screen::pixel_attribute(50, 9), 14);
    EXPECT_EQ(screen::pixel_attribute(72, 27), 1);
    EXPECT_EQ(screen::pixel_attribute(620, 34), 12);
    // Title from column 12: five blanks, then "---" at columns 17 to 19 in white.
    for (int column = 12; column <= 16; ++column) EXPECT_EQ(cell_colour(2, column), 0);
    EXPECT_EQ(cell_colour(2, 17), 15);
    EXPECT_EQ(cell_colour(2, 24), 15);  // the L of "Lichter"
    // The version mark covers columns 61 to 71 in colour 3, its last character a blank.
    EXPECT_EQ(cell_colour(2, 60), 0);
    EXPECT_EQ(cell_colour(2, 61), 3);
    EXPECT_EQ(cell_colour(2, 70), 3);
    EXPECT_EQ(cell_colour(2, 71), 0);
    // The intro picture: frame, hull, lights.
    EXPECT_EQ(screen::pixel_attribute(110, 90), 11);
    EXPECT_EQ(screen::pixel_attribute(300, 200), 8);
    EXPECT_EQ(screen::pixel_attribute(300, 206), 1);
    EXPECT_EQ(screen::pixel_attribute(242, 153), 10);
    EXPECT_EQ(screen::pixel_attribute(416, 130), 15);
    // The continue bar and its one bell.
    EXPECT_EQ(screen::pixel_attribute(100, 317), 12);
    EXPECT_EQ(screen::pixel_attribute(130, 319), 0);
    EXPECT_EQ(cell_colour(24, 21), 14);  // " weiter mit "
    EXPECT_EQ(cell_colour(24, 32), 13);  // "LEERTASTE"
    EXPECT_EQ(bells(device), 1);
}

TEST(Prompts, EscapeAsksAndNReturnsToTheContinueBarWithoutNesting) {
    ScriptedDevice device;
    // Escape, n, Escape, n, Escape: the quit bar waits; J, N, Escape and F-keys are ignored.
    device.type("\x1bn\x1bn\x1bJN\x1b", 0.1);
    device.add_key(0.1, std::string("\0\x3b", 2));
    run_trainer(device);
    EXPECT_EQ(screen::pixel_attribute(130, 319), 1);  // blue inner bar
    EXPECT_EQ(cell_colour(24, 29), 14);               // " Programm beenden ? "
    EXPECT_EQ(cell_colour(24, 49), 13);               // "J"
    EXPECT_EQ(cell_colour(24, 51), 13);               // "N"

    // n then space: one return to the title's caller, into the first turn.
    ScriptedDevice again;
    again.type("\x1bn\x1bn\x1bn ", 0.1);
    run_trainer(again);
    EXPECT_FALSE(trainer::program.first_turn_over);
    EXPECT_EQ(cell_colour(20, 27), 13);               // the silhouette question waits
    EXPECT_EQ(screen::pixel_attribute(100, 317), 0);  // the bar is erased
    EXPECT_EQ(again.keys_waiting(), 0u);
}

TEST(Prompts, JAtTheQuitQuestionEndsTheProgramAtOnce) {
    ScriptedDevice device;
    device.type("\x1bj", 0.5);
    const auto end = run_trainer(device);
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.exit_code, 0);
    EXPECT_LT(end.at, 0.7);
}

TEST(Prompts, EscapeAndNOnTheNextVesselBarShowsTheContinueText) {
    ScriptedDevice device;
    device.type("\x1bn", 0);
    run_on(device, [] {
        trainer::start_up();
        trainer::prompt_next_vessel();
    });
    EXPECT_EQ(cell_colour(24, 21), 14);  // " weiter mit " starts at column 20 with a blank
    EXPECT_EQ(cell_colour(24, 19), 0);

    ScriptedDevice plain;
    run_on(plain, [] {
        trainer::start_up();
        trainer::prompt_next_vessel();
    });
    EXPECT_EQ(cell_colour(24, 18), 14);  // "anderes Fahrzeug: "
    EXPECT_EQ(bells(plain), 1);

    ScriptedDevice returning;
    returning.type("\x1bn ", 0);
    bool returned = false;
    run_on(returning, [&returned] {
        trainer::start_up();
        trainer::prompt_next_vessel();
        returned = true;
    });
    EXPECT_TRUE(returned);
    EXPECT_EQ(bells(returning), 3) << "the next-vessel bar, the quit bar, the continue bar";
}

// Every piece of the quit and silhouette questions in its own colour.
TEST(Prompts, QuitAndSilhouetteQuestionsShowTheirPieces) {
    struct Piece {
        int row, column;
        const char* text;
        int colour;
    };
    ScriptedDevice quit;
    quit.type("\x1b", 0);
    run_on(quit, [] {
        trainer::start_up();
        trainer::prompt_next_vessel();
    });
    const Piece quit_pieces[] = {{24, 28, " Programm beenden ? ", 14},
                                 {24, 48, "<", 7},
                                 {24, 49, "J", 13},
                                 {24, 50, "/", 7},
                                 {24, 51, "N", 13},
                                 {24, 52, ">", 7}};
    for (const Piece& p : quit_pieces) EXPECT_TRUE(shows(p.row, p.column, p.text, p.colour));
    EXPECT_TRUE(testing_support::cells_blank(24, 53, 1));
    EXPECT_EQ(bells(quit), 2) << "the quit bar rings too";

    ScriptedDevice silhouette;
    run_on(silhouette, [] {
        trainer::start_up();
        trainer::prompt_silhouette();
    });
    const Piece silhouette_pieces[] = {{20, 27, "o", 13},           {20, 28, "hne / ", 7},
                                       {20, 34, "m", 13},           {20, 35, "it ", 7},
                                       {20, 38, "Silhouette ", 15}, {20, 49, "?", 13}};
    for (const Piece& p : silhouette_pieces) {
        EXPECT_TRUE(shows(p.row, p.column, p.text, p.colour));
    }
    EXPECT_EQ(bells(silhouette), 1);
}

// Keys a prompt does not expect change nothing: no sound, no change on screen, still waiting.
TEST(Prompts, IgnoreEveryOtherKey) {
    const std::string f1("\0\x3b", 2), cursor_up("\0H", 2);
    struct Case {
        const char* prompt;
        void (*run)();
        std::vector<std::string> before;  // keys that lead to the wait
        std::vector<std::string> ignored;
    };
    const Case cases[] = {
        {"next vessel", trainer::prompt_next_vessel, {}, {"j", "n", "N", "\r", "a", f1, cursor_up}},
        {"quit", trainer::prompt_next_vessel, {"\x1b"}, {"J", "N", "\x1b", " ", "x", f1}},
        {"continue after n", trainer::prompt_next_vessel, {"\x1b", "n"}, {"n", "j", "J", "x"}},
        {"silhouette", trainer::prompt_silhouette, {}, {"O", "M", " ", "\x1b", cursor_up}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        auto run = [&c](ScriptedDevice& device, bool with_ignored) {
            for (const std::string& key : c.before) device.add_key(0, key);
            if (with_ignored) {
                for (const std::string& key : c.ignored) device.add_key(0, key);
            }
            bool returned = false;
            run_on(device, [&] {
                trainer::start_up();
                c.run();
                returned = true;
            });
            EXPECT_FALSE(returned);
            EXPECT_EQ(device.keys_waiting(), 0u);
        };
        ScriptedDevice plain;
        run(plain, false);
        const std::vector<uint8_t> expected = question_tests::screen_copy();
        ScriptedDevice typed;
        run(typed, true);
        EXPECT_TRUE(question_tests::screen_copy() == expected);
        EXPECT_EQ(bells(typed), bells(plain));
    }
}

TEST(SilhouetteQuestion, OnlyLowerCaseOAndMCount) {
    struct Case {
        const char* keys;
        SilhouetteMode mode;
        size_t left;
    };
    const Case cases[] = {{"OMxm", SilhouetteMode::with, 0},
                          {"Mo", SilhouetteMode::without, 0},
                          {"m o", SilhouetteMode::with, 2}};
    for (const Case& c : cases) {
        ScriptedDevice device;
        device.type(c.keys, 0);
        run_on(device, [&c] {
            trainer::start_up();
            trainer::program.silhouette_mode =
                c.mode == SilhouetteMode::with ? SilhouetteMode::without : SilhouetteMode::with;
            trainer::prompt_silhouette();
        });
        EXPECT_EQ(trainer::program.silhouette_mode, c.mode) << c.keys;
        EXPECT_EQ(device.keys_waiting(), c.left) << c.keys;
    }
    // F10 types "system\r": its m answers the question.
    ScriptedDevice device;
    device.add_key(0, std::string("\0\x44", 2));
    run_on(device, [] {
        trainer::start_up();
        trainer::prompt_silhouette();
    });
    EXPECT_EQ(trainer::program.silhouette_mode, SilhouetteMode::with);
}

TEST(Pause, EndsAtTheFirstClockReadingPastItsLengthAlsoAcrossMidnight) {
    for (int32_t start : {12 * 360000, 8640000 - 30, 8640000 - 1}) {
        for (float seconds : {0.02f, 0.5f, 1.0f}) {
            ScriptedDevice::Options options;
            options.start_hundredths = start;
            ScriptedDevice device(options);
            double began = 0;
            run_on(device, [&] {
                trainer::program.pause_seconds = seconds;
                began = device.now();
                trainer::pause();
            });
            const double took = device.now() - began;
            EXPECT_GE(took, seconds - 0.0101) << start << " " << seconds;
            EXPECT_LE(took, seconds + 0.0201) << start << " " << seconds;
        }
    }
}

TEST(FirstTurn, WipesTheIntroShowsHintsAndAsksForSilhouettes) {
    ScriptedDevice device;
    device.type(" ", 0);
    run_trainer(device);
    // The intro picture is gone, the banner stays.
    EXPECT_EQ(screen::pixel_attribute(400, 200), 0);
    EXPECT_EQ(screen::pixel_attribute(505, 95), 0);
    EXPECT_EQ(screen::pixel_attribute(509, 95), 0);
    EXPECT_EQ(screen::pixel_attribute(510, 220), 0);
    EXPECT_EQ(screen::pixel_attribute(620, 34), 12);
    // The picture field, the question field and the two hint lines.
    EXPECT_EQ(screen::pixel_attribute(20, 40), 11);
    EXPECT_EQ(screen::pixel_attribute(100, 100), 1);
    EXPECT_EQ(cell_colour(15, 12), 11);  // "Alle ..."
    EXPECT_EQ(cell_colour(15, 64), 11);
    EXPECT_EQ(cell_colour(16, 13), 0);
    EXPECT_EQ(cell_colour(16, 14), 11);  // "aus etwa ..."
    // The silhouette question on row 20.
    EXPECT_EQ(cell_colour(20, 27), 13);
    EXPECT_EQ(cell_colour(20, 28), 7);
    EXPECT_EQ(cell_colour(20, 49), 13);

    ScriptedDevice going_on;
    going_on.type(" m", 0);
    going_on.type(" ", 5);
    run_trainer(going_on);
    EXPECT_EQ(trainer::program.silhouette_mode, SilhouetteMode::with);
    EXPECT_TRUE(trainer::program.first_turn_over);
    // Hints and question erased (the question field from column 40 on has the vessel list).
    for (int column = 12; column <= 39; ++column) EXPECT_EQ(cell_colour(15, column), 0);
    for (int column = 14; column <= 39; ++column) EXPECT_EQ(cell_colour(16, column), 0);
    for (int column = 25; column <= 49; ++column) EXPECT_EQ(cell_colour(20, column), 0);
}

// The frames show the wipe on its own for its pause: the parallelogram it sweeps holds the whole
// intro picture, frame corners included, and the turn's fields come only after the pause.
TEST(FirstTurn, WipeAloneErasesTheIntroPictureForItsPause) {
    question_tests::WatchedDevice device;
    device.type(" ", 0);
    bool bar_seen = false;
    double wiped_at = -1, hints_at = -1;
    int intro_left = -1;
    device.watchers.push_back([&] {
        const bool bar = screen::pixel_attribute(100, 317) == 12;
        if (bar) bar_seen = true;
        if (bar_seen && !bar && wiped_at < 0) {
            wiped_at = device.now();
            intro_left = 0;
            for (int y = 90; y <= 220; ++y) {
                for (int x = 110; x <= 510; ++x) intro_left += screen::pixel_attribute(x, y) != 0;
            }
        }
        if (wiped_at >= 0 && hints_at < 0 && testing_support::text_colour(15, 12, 53) == 11) {
            hints_at = device.now();
        }
    });
    run_trainer(device);
    ASSERT_GE(wiped_at, 0);
    EXPECT_EQ(intro_left, 0) << "pixels of the intro picture left after the wipe";
    ASSERT_GE(hints_at, 0);
    const double paused = hints_at - wiped_at;
    EXPECT_TRUE(paused >= 0.69 && paused < 0.72) << paused;
}

TEST(FirstTurn, KeysTypedDuringTheWipePauseAreTakenLater) {
    ScriptedDevice device;
    device.type(" ", 0);
    // During the 0.7 s pause after the wipe: the silhouette answer and the continue key.
    device.type("m ", 0.3);
    run_trainer(device);
    EXPECT_EQ(trainer::program.silhouette_mode, SilhouetteMode::with);
    EXPECT_TRUE(trainer::program.first_turn_over);
    EXPECT_EQ(device.keys_waiting(), 0u);
}

}  // namespace
