// The editions differ in their words only: every text ends inside the cells the German layout
// gives it, the pictures are the same pixel for pixel, the keys follow the words, and the
// English screens match their own reference pictures.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "screen/readback.h"
#include "tests/support/cells.h"
#include "tests/support/picture.h"
#include "tests/support/right_answers.h"
#include "tests/support/run.h"
#include "trainer/catalogue.h"
#include "trainer/options.h"
#include "trainer/state.h"
#include "trainer/texts.h"

namespace {

using screen::Edition;
using testing_support::Image;
using trainer::Pieces;
using trainer::Texts;

int width(const Pieces& pieces) { return trainer::width_of(pieces); }
int width(std::string_view text) { return static_cast<int>(text.size()); }

// The cells a text may take, from where it starts to the last cell that the German text or the
// erase after it covers, or, for a list entry alone on its row, column 79.
struct Area {
    std::string name;
    int row;
    int first;
    int last;
    std::function<int(const Texts&)> start;  // the first cell the text takes
    std::function<int(const Texts&)> cells;  // how many cells it takes
};

Area fixed(std::string name, int row, int first, int last, std::function<int(const Texts&)> cells) {
    return {std::move(name), row, first, last, [first](const Texts&) { return first; },
            std::move(cells)};
}

// A line closed by one blank takes a cell more than its pieces.
std::function<int(const Texts&)> plus_blank(Pieces Texts::Prompts::*pieces) {
    return [pieces](const Texts& t) { return width(t.prompts.*pieces) + 1; };
}

std::vector<Area> areas() {
    std::vector<Area> all;
    all.push_back({"banner", 2, 12, 68,
                   [](const Texts& t) {
                       return screen::to_int16(40 - static_cast<float>(t.title.banner.size()) / 2);
                   },
                   [](const Texts& t) { return width(t.title.banner); }});
    all.push_back(fixed("version mark", 2, 61, 71,
                        [](const Texts& t) { return width(t.title.version_mark); }));
    // Row 15 to 16 of the intro field, which the box after the first picture clears.
    all.push_back(fixed("viewing side", 15, 12, 67,
                        [](const Texts& t) { return width(t.hints.viewing_side); }));
    all.push_back(fixed("viewing angle", 16, 14, 67,
                        [](const Texts& t) { return width(t.hints.viewing_angle); }));
    for (int k = 0; k <= 9; ++k) {
        all.push_back(fixed("vessel " + std::to_string(k), 4 + k, 44, 79,
                            [k](const Texts& t) { return width(t.lists.vessels[k]); }));
    }
    for (int k = 1; k <= 5; ++k) {
        all.push_back(fixed("state " + std::to_string(k), 14 + k, 44, 79,
                            [k](const Texts& t) { return width(t.lists.states[k]); }));
    }
    // Two options a row: the left ones end before the right ones' numbers.
    for (int k = 1; k <= 4; ++k) {
        const bool left = k % 2 == 1;
        all.push_back(fixed("fog signal " + std::to_string(k), k <= 2 ? 21 : 22, left ? 21 : 50,
                            left ? 46 : 79,
                            [k](const Texts& t) { return width(t.lists.fog_signals[k]); }));
    }
    all.push_back(
        fixed("fog heading", 21, 4, 17, [](const Texts& t) { return width(t.lists.fog_heading); }));
    all.push_back(fixed("choose vessel", 15, 43, 78,
                        [](const Texts& t) { return width(t.prompts.choose_vessel); }));
    all.push_back({"or another picture", 15, 43, 78,
                   [](const Texts& t) { return 43 + width(t.prompts.choose_vessel) + 1; },
                   [](const Texts& t) { return width(t.prompts.or_new_picture); }});
    all.push_back(fixed("choose state", 21, 52, 71,
                        [](const Texts& t) { return width(t.prompts.choose_state); }));
    all.push_back(
        fixed("choose fog signal", 24, 35, 69, plus_blank(&Texts::Prompts::choose_fog_signal)));
    all.push_back(fixed("silhouette", 20, 27, 49,
                        [](const Texts& t) { return width(t.prompts.silhouette); }));
    // The bars keep to the cells of the German bar texts.
    all.push_back(fixed("continue bar", 24, 20, 60, plus_blank(&Texts::Prompts::continue_bar)));
    all.push_back(
        fixed("next vessel bar", 24, 18, 64, plus_blank(&Texts::Prompts::next_vessel_bar)));
    all.push_back(
        fixed("quit bar", 24, 28, 53, [](const Texts& t) { return width(t.quit.bar) + 1; }));
    const auto try_again = [](const Texts& t) { return width(t.retries.try_again); };
    all.push_back(fixed("try again, vessel", 15, 50, 78, try_again));
    all.push_back(fixed("try again, state", 21, 52, 71, try_again));
    all.push_back(fixed("try again, further possibility", 21, 50, 69, try_again));
    all.push_back(fixed("try again, second shape", 20, 10, 33, try_again));
    all.push_back(fixed("try again, fog signal", 24, 35, 69,
                        [](const Texts& t) { return width(t.retries.try_again_below) + 1; }));
    all.push_back(fixed("try again or none", 20, 4, 38,
                        [](const Texts& t) { return width(t.retries.try_again_or_none); }));
    all.push_back(fixed("further possibility", 21, 45, 69,
                        [](const Texts& t) { return width(t.retries.further_possibility); }));
    all.push_back(
        fixed("repeats", 17, 26, 50, [](const Texts& t) { return width(t.restart.repeats); }));
    all.push_back(fixed("choose day signal", 20, 4, 38,
                        [](const Texts& t) { return width(t.day_signal.choose); }));
    // Beside the remark, which starts at column 20.
    all.push_back(fixed("choose day signal, shortened", 20, 4, 19,
                        [](const Texts& t) { return width(t.day_signal.choose_shortened); }));
    all.push_back(fixed("second shape", 20, 10, 33,
                        [](const Texts& t) { return width(t.day_signal.second_shape); }));
    all.push_back(fixed("no day signal, right", 19, 14, 27,
                        [](const Texts& t) { return width(t.day_signal.none_right); }));
    all.push_back(fixed("no day signal, wrong", 20, 20, 38,
                        [](const Texts& t) { return width(t.day_signal.none_wrong); }));
    // Practice mode's right answer where the retry text stands: the words and one key, or two
    // keys joined where the first day signal takes either of two.
    const auto one_key = [](const Texts& t) { return width(t.retries.answer_is) + 1; };
    all.push_back(fixed("right answer, vessel", 15, 50, 78, one_key));
    all.push_back(fixed("right answer, state", 21, 52, 71, one_key));
    all.push_back(fixed("right answer, further possibility", 21, 50, 69, one_key));
    all.push_back(fixed("right answer, day signal beside the remark", 20, 4, 19, one_key));
    all.push_back(fixed("right answer, two day signals", 20, 4, 38, [](const Texts& t) {
        return width(t.retries.answer_is) + width(t.retries.either_or) + 2;
    }));
    all.push_back(fixed("right answer, second shape", 20, 10, 33, one_key));
    all.push_back(fixed("right answer, fog signal", 24, 35, 69,
                        [](const Texts& t) { return width(t.retries.answer_is) + 2; }));
    return all;
}

// Every edition, and every one besides the German, whose screens are checked against it.
std::vector<Edition> all_editions(bool with_german) {
    std::vector<Edition> all;
    for (const screen::EditionCode& known : screen::edition_codes) {
        if (with_german || known.edition != Edition::german) all.push_back(known.edition);
    }
    return all;
}
const std::vector<Edition> editions = all_editions(true);
const std::vector<Edition> other_editions = all_editions(false);

std::string edition_name(Edition edition) {
    for (const screen::EditionCode& known : screen::edition_codes) {
        if (known.edition == edition) return std::string(known.code);
    }
    return "?";
}

TEST(EditionTexts, EveryTextEndsInsideItsArea) {
    for (Edition edition : editions) {
        const Texts& t = trainer::texts_of(edition);
        for (const Area& area : areas()) {
            const int start = area.start(t);
            const int end = start + area.cells(t) - 1;
            EXPECT_GE(start, area.first) << edition_name(edition) << " " << area.name;
            EXPECT_LE(end, area.last) << edition_name(edition) << " " << area.name;
            EXPECT_LE(end, 80) << edition_name(edition) << " " << area.name;
        }
    }
}

// Each edition's keys are single lower-case letters, apart within a prompt, and stand
// highlighted in the prompt that takes them.
TEST(EditionTexts, KeysAreLettersThePromptsHighlight) {
    const auto highlighted = [](const Pieces& pieces, std::string_view key) {
        for (const auto& piece : pieces) {
            if (piece.colour != 13 || piece.text.size() != 1) continue;
            if (std::tolower(static_cast<unsigned char>(piece.text[0])) == key[0]) return true;
        }
        return false;
    };
    for (Edition edition : editions) {
        SCOPED_TRACE(edition_name(edition));
        const Texts& t = trainer::texts_of(edition);
        for (std::string_view key :
             {t.keys.with_silhouette, t.keys.without_silhouette, t.quit.yes, t.quit.no}) {
            ASSERT_EQ(key.size(), 1u);
            EXPECT_TRUE(std::islower(static_cast<unsigned char>(key[0]))) << key;
            EXPECT_NE(key, "a") << "the key a asks for another picture";
        }
        EXPECT_NE(t.keys.with_silhouette, t.keys.without_silhouette);
        EXPECT_NE(t.quit.yes, t.quit.no);
        EXPECT_TRUE(highlighted(t.prompts.silhouette, t.keys.with_silhouette));
        EXPECT_TRUE(highlighted(t.prompts.silhouette, t.keys.without_silhouette));
        EXPECT_TRUE(highlighted(t.quit.bar, t.quit.yes));
        EXPECT_TRUE(highlighted(t.quit.bar, t.quit.no));
        // F10's text must not answer a prompt it may meet with a quit.
        EXPECT_EQ(t.keys.function_key_10.find(t.quit.yes), std::string_view::npos);
    }
}

// The English edition is plain ASCII: no umlaut, no German letter.
TEST(EditionTexts, EnglishHoldsNoByteOutsideAscii) {
    const Texts& t = trainer::texts_of(Edition::english);
    std::vector<std::string_view> all{
        t.title.banner,    t.hints.viewing_side,    t.hints.viewing_angle, t.lists.fog_heading,
        t.restart.repeats, t.day_signal.none_right, t.run_time_error};
    for (auto name : t.lists.vessels) all.push_back(name);
    for (auto name : t.lists.states) all.push_back(name);
    for (auto name : t.lists.fog_signals) all.push_back(name);
    const Texts::Choices& c = t.choices;
    for (auto text : {c.title_question,
                      c.next_vessel_question,
                      c.quit_question,
                      c.silhouette_question,
                      c.vessel_question,
                      c.state_question,
                      c.further_possibility_question,
                      c.day_signal_question,
                      c.second_day_signal_question,
                      c.fog_signal_question,
                      c.go_on,
                      c.next_vessel,
                      c.end,
                      c.yes,
                      c.no,
                      c.without_silhouette,
                      c.with_silhouette,
                      c.new_picture,
                      c.right,
                      c.wrong,
                      c.already_given,
                      t.retries.either_or,
                      t.shapes.ball,
                      t.shapes.diamond,
                      t.shapes.cylinder,
                      t.shapes.cones_points_together,
                      t.shapes.cone_point_up,
                      t.shapes.above,
                      t.shapes.beside}) {
        all.push_back(text);
    }
    // The practice lines.
    all.push_back(t.practice.known);
    all.push_back(t.practice.progress_found);
    for (auto line : t.practice.rules) all.push_back(line);
    for (auto line : t.practice.lights) all.push_back(line);
    // What the options do, for the platform.
    for (const screen::ProgramOption& option : trainer::program_options()) {
        const screen::OptionWords& words = option.words[static_cast<size_t>(Edition::english)];
        all.insert(all.end(), {words.help, words.label, words.question});
    }
    for (const Pieces* pieces :
         {&t.prompts.choose_vessel, &t.prompts.or_new_picture, &t.prompts.choose_state,
          &t.prompts.choose_fog_signal, &t.prompts.silhouette, &t.prompts.continue_bar,
          &t.prompts.next_vessel_bar, &t.retries.try_again, &t.retries.try_again_below,
          &t.retries.try_again_or_none, &t.retries.further_possibility, &t.quit.bar,
          &t.day_signal.choose, &t.day_signal.choose_shortened, &t.day_signal.second_shape,
          &t.day_signal.none_wrong, &t.retries.answer_is}) {
        for (const auto& piece : *pieces) all.push_back(piece.text);
    }
    for (std::string_view text : all) {
        for (unsigned char c : text) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << text;
    }
}

screen::ScriptedDevice::Options started_in(Edition edition) {
    screen::ScriptedDevice::Options options;
    options.start.edition = edition;
    return options;
}

std::string silhouette_key(Edition edition, bool with_silhouette) {
    const Texts& t = trainer::texts_of(edition);
    return std::string(with_silhouette ? t.keys.with_silhouette : t.keys.without_silhouette);
}

// The screen of the first turn of `scenario` after `keys` (which follow the title's space bar,
// the silhouette key and the continue prompt's space bar).
Image first_turn(Edition edition, int scenario, bool with_silhouette, const std::string& keys) {
    testing_support::WatchedDevice device(started_in(edition));
    device.type(" " + silhouette_key(edition, with_silhouette) + " " + keys);
    testing_support::run_trainer_showing(device, scenario);
    EXPECT_EQ(trainer::program.current_scenario, scenario);
    return testing_support::current_image();
}

Image title(Edition edition) {
    screen::ScriptedDevice device(started_in(edition));
    testing_support::run_trainer(device);
    return testing_support::current_image();
}

// The cells where two screens differ: (row, column) from 1.
std::set<std::pair<int, int>> differing_cells(const Image& a, const Image& b) {
    std::set<std::pair<int, int>> cells;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            if (!(a.at(x, y) == b.at(x, y))) cells.insert({y / 14 + 1, x / 8 + 1});
        }
    }
    return cells;
}

// Where the English screen differs from the German one it differs in a text's area only.
void expect_differences_in_text_areas(const Image& german, const Image& english,
                                      const std::string& what) {
    const std::vector<Area> all = areas();
    for (const auto& [row, column] : differing_cells(german, english)) {
        bool in_area = false;
        for (const Area& area : all) {
            in_area = in_area || (area.row == row && column >= area.first && column <= area.last);
        }
        EXPECT_TRUE(in_area) << what << ": row " << row << " column " << column;
    }
}

TEST(Editions, PictureFieldsEqualTheGermanOnes) {
    for (Edition edition : other_editions) {
        for (int scenario = 1; scenario <= trainer::scenario_count; ++scenario) {
            for (bool with_silhouette : {false, true}) {
                SCOPED_TRACE(edition_name(edition) + " " + std::to_string(scenario) +
                             (with_silhouette ? " with" : " without"));
                const auto field = [&](Edition shown) {
                    return testing_support::crop(first_turn(shown, scenario, with_silhouette, ""),
                                                 20, 40, 281, 136);
                };
                EXPECT_TRUE(field(Edition::german).pixels == field(edition).pixels);
            }
        }
    }
}

// Each edition's screens stand in the folder of its language code.
TEST(Editions, ScreensMatchTheirReferencesAndDifferFromTheGermanInTextsOnly) {
    for (Edition edition : other_editions) {
        const std::string folder = edition_name(edition) + "/";
        SCOPED_TRACE(folder);
        const Image title_screen = title(edition);
        EXPECT_EQ(
            testing_support::compare_with_reference(title_screen, folder + "title_screen.png"), "");
        expect_differences_in_text_areas(title(Edition::german), title_screen, "title");
        for (int scenario : {1, 8, 17}) {
            SCOPED_TRACE(scenario);
            const std::string keys = testing_support::right_answers(scenario).all();
            const Image shown = first_turn(edition, scenario, false, keys);
            char name[32];
            std::snprintf(name, sizeof name, "turn_%02d.png", scenario);
            EXPECT_EQ(testing_support::compare_with_reference(shown, folder + name), "");
            expect_differences_in_text_areas(first_turn(Edition::german, scenario, false, keys),
                                             shown, "turn " + std::to_string(scenario));
        }
    }
}

// Wrong answers everywhere, a wrong 0 at the day signal, Escape and the quit prompt: the retry
// texts and the quit bar differ from the German only in their areas.
TEST(Editions, RetriesAndQuitBarDifferInTextsOnly) {
    // Scenario 3 (not under command, not making way) has no day shape 0 and no further
    // possibility: a wrong key at every question leaves every retry text on screen.
    const testing_support::RightAnswers right = testing_support::right_answers(3);
    const std::string wrong_then_right = std::string("9") + right.vessel + "1" + right.state + "0" +
                                         right.day_signal + "4" + right.fog_signal;
    for (const std::string& keys :
         {std::string("9"), wrong_then_right.substr(0, 3), wrong_then_right.substr(0, 5),
          wrong_then_right.substr(0, 7), wrong_then_right + "\x1b"}) {
        for (Edition edition : other_editions) {
            SCOPED_TRACE(edition_name(edition) + " " + keys);
            expect_differences_in_text_areas(first_turn(Edition::german, 3, false, keys),
                                             first_turn(edition, 3, false, keys), keys);
        }
    }
}

// The English prompts take their own letters: F10, which types "system" in the German program,
// types nothing, and j, which ends the German program at the quit prompt, does nothing there;
// n goes back; w shows silhouettes; y ends the program.
TEST(EnglishEdition, PromptsTakeTheEnglishKeys) {
    testing_support::WatchedDevice device(started_in(Edition::english));
    device.add_key(0, "\x1b");
    device.add_key(0, std::string("\0\x44", 2));  // F10
    device.type("jn w\x1by");
    const testing_support::RunEnd end = testing_support::run_trainer(device);
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.exit_code, 0);
    EXPECT_EQ(trainer::program.silhouette_mode, trainer::SilhouetteMode::with);
    EXPECT_EQ(device.keys_waiting(), 0u);
}

}  // namespace
