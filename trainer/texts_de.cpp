// The German edition, the program's first: the texts of the collision regulations (KVR).
#include "trainer/texts.h"

namespace trainer {

// Fields must follow the header's order, as designated initialisers require. A hex escape swallows
// every hex digit after it, so a literal is split where a letter from a to f follows: joined with
// "ber", \x81 would be read as \x81be. The arrays differ in order: sides.names runs ahead,
// starboard, port, astern from 1, while both rule arrays go by Side, with astern before port.
// Highlighted prompt letters and their keys change together, as do J in the quit bar and "j" in
// quit.yes. The turns told in options.practice repeat review_intervals, so a new interval needs
// new wording here.
const Texts& german_texts() {
    static const Texts texts{
        .title = {.banner = "     ---    Lichter und Signale / KVR    ---             ",
                  .version_mark = "-zq-05.02- "},
        .hints = {.viewing_side = "Alle Lichterbilder zeigen das Fahrzeug von Steuerbord",
                  .viewing_angle = "aus etwa 2 Strich achterlicher als quer gesehen !",
                  .every_side = "Die Bilder zeigen die Fahrzeuge von allen vier Seiten:",
                  .four_sides = "von vorn, von Steuerbord, von Backbord, von achtern !"},
        .lists = {.vessels = {"beliebiges Fahrzeug", "frei fahrendes Maschinenfahrzeug",
                              "man\x94vrierunf\x84higes Fahrzeug",
                              "man\x94vrierbehindertes Fahrzeug", "tiefgangbehindertes Fahrzeug",
                              "fischendes Fahrzeug (trawlend)",
                              "fischendes Fahrzeug (nicht trawlend)", "Segelfahrzeug",
                              "schleppendes Fahrzeug", "Lotsenfahrzeug"},
                  .states = {"", "in Fahrt mit und ohne FdW", "in Fahrt mit FdW",
                             "in Fahrt ohne FdW", "vor Anker", "auf Grund"},
                  .fog_signals = {"", "Pfeife 1 lang / 2 lang", "Pfeife lang-kurz-kurz",
                                  "Glocke 5s [+Gong]", "Glocke (3)+5s+(3) [+Gong]"},
                  .fog_heading = "Nebelsignal:"},
        .prompts = {.choose_vessel = {{14, "w\x84hlen: "}, {13, "0...9"}},
                    .or_new_picture = {{7, " oder "}, {13, "a"}, {7, "nderes Bild"}},
                    .choose_state = {{14, "w\x84hlen "}, {13, "1...5"}},
                    .choose_fog_signal = {{14, "w\x84hlen: "}, {13, "1...4"}},
                    .choose_side = {{14, "w\x84hlen: "}, {13, "1...4"}},
                    .silhouette = {{13, "o"},
                                   {7, "hne / "},
                                   {13, "m"},
                                   {7, "it "},
                                   {15, "Silhouette "},
                                   {13, "?"}},
                    .continue_bar = {{14, " weiter mit "},
                                     {13, "LEERTASTE"},
                                     {7, "    oder "},
                                     {13, "ESC"},
                                     {12, " = ENDE"}},
                    .next_vessel_bar = {{14, "anderes Fahrzeug: "},
                                        {13, "LEERTASTE"},
                                        {7, "    oder "},
                                        {13, "ESC"},
                                        {12, " = ENDE"}}},
        .keys = {.with_silhouette = "m", .without_silhouette = "o", .function_key_10 = "system\r"},
        .retries = {.try_again = {{14, "neuer Versuch !"}},
                    .try_again_below = {{14, "neuer Versuch ! "}},
                    .try_again_or_none = {{14, "neuer Versuch   "},
                                          {13, "0 "},
                                          {15, "= kein Tagsignal"}},
                    .further_possibility = {{14, "weitere M\x94glichkeit !"}},
                    .answer_is = {{14, "richtig w\x84re "}},
                    .either_or = " oder "},
        .restart = {.repeats = "ab jetzt Wiederholungen !"},
        .quit = {.bar = {{14, " Programm beenden ? "},
                         {7, "<"},
                         {13, "J"},
                         {7, "/"},
                         {13, "N"},
                         {7, ">"}},
                 .yes = "j",
                 .no = "n"},
        .day_signal = {.choose = {{14, "w\x84hlen: "},
                                  {13, "1...8 , 0 "},
                                  {15, "= kein Tagsignal"}},
                       .choose_shortened = {{14, "w\x84hlen: "}, {13, "1...8"}},
                       .second_shape = {{14, "und..... ? !"}},
                       .none_right = "kein Tagsignal",
                       .none_wrong = {{13, " 0 "}, {12, "= kein Tagsignal"}}},
        .shapes = {.ball = "Ball",
                   .diamond = "Rhombus",
                   .cylinder = "Zylinder",
                   .cones_points_together = "zwei Kegel Spitze an Spitze",
                   .cone_point_up = "Kegel Spitze oben",
                   .above = " \x81"
                            "ber ",
                   .beside = " und daneben "},
        .choices = {.title_question = "Weiter?",
                    .next_vessel_question = "N\x84"
                                            "chstes Fahrzeug?",
                    .quit_question = "Programm beenden?",
                    .silhouette_question = "Bilder ohne oder mit Silhouette?",
                    .vessel_question = "Welches Fahrzeug?",
                    .state_question = "Welcher Zustand?",
                    .further_possibility_question = "Weitere M\x94glichkeit?",
                    .day_signal_question = "Welches Tagsignal?",
                    .second_day_signal_question = "Und das zweite Tagsignal?",
                    .fog_signal_question = "Welches Nebelsignal?",
                    .side_question = "Von wo sehen Sie das Fahrzeug?",
                    .go_on = "weiter",
                    .next_vessel = "anderes Fahrzeug",
                    .end = "Ende",
                    .yes = "ja",
                    .no = "nein",
                    .without_silhouette = "ohne Silhouette",
                    .with_silhouette = "mit Silhouette",
                    .new_picture = "anderes Bild",
                    .right = "richtig: ",
                    .wrong = "falsch: ",
                    .already_given = "schon gegeben, neuer Versuch"},
        .practice = {.known = "sicher",
                     .progress_found = "\x9a"
                                       "bungsstand geladen: ",
                     .rules = {"", "Regel 23 a)", "Regel 27 a)", "Regel 27 a)",
                               "Regel 27 b) i), iii)", "Regel 27 b) i)", "Regel 28", "Regel 26 b)",
                               "Regel 26 b)", "Regel 26 c)", "Regel 26 c)", "Regel 25 a), c)",
                               "Regel 24 a)", "Regel 24 a)", "Regel 29 a) i), ii)", "Regel 30 a)",
                               "Regel 30 d)", "Regel 27 b) iv), 30", "Regel 29 a) i), iii), 30"},
                     .lights = {"", "2 Topplichter", "2 rote Rundumlichter", "2 rote Rundumlichter",
                                "rot-wei\xe1-rot", "rot-wei\xe1-rot", "3 rote Rundumlichter",
                                "gr\x81n \x81"
                                "ber wei\xe1",
                                "gr\x81n \x81"
                                "ber wei\xe1",
                                "rot \x81"
                                "ber wei\xe1",
                                "rot \x81"
                                "ber wei\xe1",
                                "rot \x81"
                                "ber gr\x81n",
                                "2 Topplichter senkrecht", "3 Topplichter senkrecht",
                                "wei\xe1 \x81"
                                "ber rot",
                                "2 Ankerlichter", "Ankerlichter, 2 rote", "rot-wei\xe1-rot",
                                "wei\xe1 \x81"
                                "ber rot"},
                     .notices = {.unreadable_kept = "Stand unlesbar, aufbewahrt",
                                 .too_large_kept = "Stand zu gro\xe1, aufbewahrt",
                                 .unreadable_not_kept = "Stand unlesbar, nichts gespeichert",
                                 .newer_not_kept = "Stand neuerer Version, nichts gespeichert",
                                 .not_usable = "Stand nicht nutzbar, nichts gespeichert",
                                 .full = "Speicher voll, Stand nicht gespeichert",
                                 .read_only = "Schreibgesch\x81tzt, Stand nicht gespeichert",
                                 .nowhere = "Kein Speicher, Stand nicht gespeichert",
                                 .failed = "Fehler, Stand nicht gespeichert",
                                 .deleted = "Stand gel\x94scht, neu begonnen",
                                 .reset_kept = "Alter Stand aufbewahrt",
                                 .other_copy = "Zweite Kopie \x81"
                                               "bt mit, Stand vereint"}},
        .options = {.practice = {.help = "\x9a"
                                         "bungsmodus: Falsches kommt bald wieder, Gewusstes "
                                         "selten; der Stand bleibt erhalten",
                                 .label = "\x9a"
                                          "bungsmodus",
                                 .about = "Im \x9a"
                                          "bungsmodus liegt jedes Bild in einem von f\x81nf "
                                          "K\x84sten: Es r\x81"
                                          "ckt einen Kasten vor, wenn jede Frage beim ersten "
                                          "Tastendruck richtig war, sonst f\x84llt es in Kasten "
                                          "1 zur\x81"
                                          "ck; ab Kasten 3 z\x84hlt es als sicher. Ein Bild aus "
                                          "Kasten 1 kommt nach 3 Runden wieder, eines aus Kasten "
                                          "2 bis 5 nach 6, 12, 24 oder 48 Runden."},
                    .reset_progress = {.help = "\x9a"
                                               "bungsmodus mit neuem Stand beginnen",
                                       .label = "\x9a"
                                                "bungsstand l\x94schen",
                                       .question = "Den \x9a"
                                                   "bungsstand l\x94schen und von vorn "
                                                   "beginnen?"},
                    .all_sides = {.help = "alle Seiten: jedes Fahrzeug von vorn, von beiden "
                                          "Seiten und von achtern, mit der Frage, von wo",
                                  .label = "Alle Seiten"}},
        .sides = {.heading = "Von wo sehen Sie das Fahrzeug?",
                  .names = {"", "von vorn", "von Steuerbord", "von Backbord", "von achtern"},
                  .rules = {"Regel 21: von vorn beide Seitenlichter",
                            "Regel 21: Steuerbord gr\x81n, kein Hecklicht",
                            "Regel 21: von achtern kein Topplicht",
                            "Regel 21: Backbord rot, kein Hecklicht"},
                  .rules_at_length =
                      {"Regel 21: von vorn sieht man die Topplichter und beide Seitenlichter, "
                       "gr\x81n links und rot rechts, aber kein Hecklicht.",
                       "Regel 21: von Steuerbord sieht man die Topplichter und das gr\x81ne "
                       "Seitenlicht, den Bug rechts, aber kein Hecklicht.",
                       "Regel 21: von achtern sieht man das Hecklicht und das Schlepplicht "
                       "dar\x81"
                       "ber, aber keine Topplichter und keine Seitenlichter.",
                       "Regel 21: von Backbord sieht man die Topplichter und das rote "
                       "Seitenlicht, den Bug links, aber kein Hecklicht."}},
        .run_time_error = "Unzul\x84ssiger Funktionsaufruf",
    };
    // The table is built on the first call, once even if several threads arrive together, and
    // later calls return the same object. It lives until the program ends, so the pointer kept by
    // use_texts stays valid, as do the views, which refer to string literals. Inside this function
    // the name texts means this table and hides the function texts(). Wording is bound by cells as
    // well: the starboard entry of sides.rules takes all 41 cells of the practice row, 10 for
    // "Regel 21: " and 31 for the rest, so it cannot grow.
    return texts;
}

}  // namespace trainer
