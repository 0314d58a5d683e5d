// Every text the trainer shows, grouped by the part of the screen that shows it, with one
// instance per edition. Texts are the program's own code page 437 bytes, one byte per cell.
// Where the layout is fixed, the cell and colour stay with the code that prints the text; a
// line of several colours is written as its pieces, so an edition chooses which letters it
// highlights. A new text is a field here plus one line in every edition's file.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "screen/screen.h"
#include "trainer/text_lines.h"

namespace trainer {

using Pieces = std::vector<TextPiece>;

struct Texts {
    struct Title {
        std::string_view banner;        // centred on row 2
        std::string_view version_mark;  // row 2 from column 61
    } title;

    // The two lines about the viewing angle under the first picture.
    struct Hints {
        std::string_view viewing_side;   // row 15 from column 12
        std::string_view viewing_angle;  // row 16 from column 14
        // The same two lines when vessels are seen from every side. The first turn erases
        // them up to column 67, so neither reaches further.
        std::string_view every_side;
        std::string_view four_sides;
    } hints;

    // The answers, indexed by the digit that chooses them.
    struct Lists {
        std::array<std::string_view, 10> vessels;     // 0 to 9
        std::array<std::string_view, 6> states;       // 1 to 5
        std::array<std::string_view, 5> fog_signals;  // 1 to 4
        std::string_view fog_heading;
    } lists;

    struct Prompts {
        Pieces choose_vessel;
        Pieces or_new_picture;  // follows choose_vessel after one blank, once pictures repeat
        Pieces choose_state;
        Pieces choose_fog_signal;
        Pieces choose_side;
        Pieces silhouette;
        Pieces continue_bar;
        Pieces next_vessel_bar;
    } prompts;

    // The key strings the prompts take; F10 types its text as if typed (empty: none).
    struct Keys {
        std::string_view with_silhouette;
        std::string_view without_silhouette;
        std::string_view function_key_10;
    } keys;

    struct Retries {
        Pieces try_again;
        Pieces try_again_below;    // on the prompt row
        Pieces try_again_or_none;  // the day signal's, which repeats the 0
        Pieces further_possibility;
        // Practice mode, from the second wrong answer at a question on: where the retry text
        // stands, these words and the right key (or keys, joined by `or`).
        Pieces answer_is;
        std::string_view either_or;
    } retries;

    struct Restart {
        std::string_view repeats;
    } restart;

    struct Quit {
        Pieces bar;
        std::string_view yes;
        std::string_view no;
    } quit;

    struct DaySignal {
        Pieces choose;
        Pieces choose_shortened;  // after a wrong 0, beside the remark
        Pieces second_shape;
        std::string_view none_right;  // a right 0, below the numbers
        Pieces none_wrong;            // a wrong 0, the remark
    } day_signal;

    // The day-signal shapes' parts, named for a back end that reads the choices out: a shape
    // is its parts from the top, joined by `above`, and a group beside them by `beside`.
    struct Shapes {
        std::string_view ball;
        std::string_view diamond;
        std::string_view cylinder;
        std::string_view cones_points_together;
        std::string_view cone_point_up;
        std::string_view above;
        std::string_view beside;
    } shapes;

    // What each key wait asks and what its keys mean, in the screen's words, for a back end
    // that offers the keys as buttons or reads them out.
    struct Choices {
        std::string_view title_question;  // the continue bar's
        std::string_view next_vessel_question;
        std::string_view quit_question;
        std::string_view silhouette_question;
        std::string_view vessel_question;
        std::string_view state_question;
        std::string_view further_possibility_question;
        std::string_view day_signal_question;
        std::string_view second_day_signal_question;
        std::string_view fog_signal_question;
        std::string_view side_question;
        std::string_view go_on;        // the space bar at the continue bar
        std::string_view next_vessel;  // ... at the next-vessel bar
        std::string_view end;          // Escape where it ends the program or asks to
        std::string_view yes;
        std::string_view no;
        std::string_view without_silhouette;
        std::string_view with_silhouette;
        std::string_view new_picture;
        std::string_view right;  // followed by the answer
        std::string_view wrong;
        std::string_view already_given;  // a further possibility that repeats the state
    } choices;

    // Practice mode, on row 14 from column 40 (41 cells): during a turn the progress line, how
    // many cards are known of how many, followed by `known`, two blanks and each box's number
    // and count ("7/18 known  1:3 2:5 3:4 4:2 5:4"); in the first turn after a kept progress
    // was loaded, `progress_found` and the share known instead; after a turn the rule that
    // prescribes what the picture shows, followed by ": " and its lights.
    struct Practice {
        std::string_view known;
        std::string_view progress_found;
        std::array<std::string_view, 19> rules;   // scenarios 1 to 18
        std::array<std::string_view, 19> lights;  // scenarios 1 to 18
        // What the progress line says instead for one turn when the progress cannot be read
        // or kept, or was kept aside; each fits the row's 41 cells.
        struct Notices {
            std::string_view unreadable_kept;      // unreadable, kept aside, a fresh start
            std::string_view too_large_kept;       // too large, kept aside, a fresh start
            std::string_view unreadable_not_kept;  // unreadable, and nothing can be kept
            std::string_view newer_not_kept;       // of a later version, left as it is
            std::string_view not_usable;           // something else in its place, left alone
            std::string_view full;
            std::string_view read_only;
            std::string_view nowhere;  // the device keeps nothing
            std::string_view failed;
            std::string_view deleted;     // removed while practising: a fresh start
            std::string_view reset_kept;  // the progress started over, the old one kept aside
            std::string_view other_copy;  // another copy practises too: both kept together
        } notices;
    } practice;

    // What the program's options do, for the platform that offers them (options.cpp): the
    // desktop's --help, the page's switches and buttons.
    struct Options {
        screen::OptionWords practice;
        screen::OptionWords reset_progress;
        screen::OptionWords all_sides;
    } options;

    // Seen from every side: the side question, asked first, below the picture (its heading on
    // row 14 from column 4, answer k on row 14 + k from column 8); after a practice turn the
    // side's rule on the practice row (41 cells), and at length for the choices.
    struct Sides {
        std::string_view heading;
        std::array<std::string_view, 5> names;            // 1 to 4: ahead, starboard, port, astern
        std::array<std::string_view, 4> rules;            // by Side
        std::array<std::string_view, 4> rules_at_length;  // by Side
    } sides;

    // The message of a screen service called outside its range.
    std::string_view run_time_error;
};

const Texts& german_texts();
const Texts& english_texts();

// The edition's texts.
const Texts& texts_of(screen::Edition edition);

// The texts in use: those of the edition the program was started in, chosen by start-up.
const Texts& texts();
void use_texts(screen::Edition edition);

// The number of cells the pieces take.
int16_t width_of(const Pieces& pieces);

}  // namespace trainer
