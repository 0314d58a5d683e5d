// The English edition: the same lessons in the words of the international collision
// regulations (COLREG), British spelling as in the convention. Every text ends inside the cells
// its German counterpart and the erase after it cover, so the screens differ in words only.
#include "trainer/texts.h"

namespace trainer {

const Texts& english_texts() {
    static const Texts texts{
        .title = {.banner = "     ---    Lights & Signals / COLREG    ---             ",
                  .version_mark = "-zq-05.02- "},
        .hints = {.viewing_side = "All pictures show the vessel from her starboard side",
                  .viewing_angle = "about 2 points abaft the beam !"},
        .lists = {.vessels = {"any vessel", "power-driven vessel", "vessel not under command",
                              "restricted in ability to manoeuvre", "constrained by her draught",
                              "vessel engaged in trawling", "fishing, other than trawling",
                              "sailing vessel", "towing vessel", "pilot vessel"},
                  .states = {"", "under way", "making way", "not making way", "at anchor",
                             "aground"},
                  .fog_signals = {"", "1 / 2 prolonged blasts", "prolonged-short-short",
                                  "bell 5 s [+gong]", "bell (3)+5 s+(3) [+gong]"},
                  .fog_heading = "Fog signal:"},
        .prompts = {.choose_vessel = {{14, "choose: "}, {13, "0...9"}},
                    .or_new_picture = {{7, " or "}, {13, "a"}, {7, "nother picture"}},
                    .choose_state = {{14, "choose: "}, {13, "1...5"}},
                    .choose_fog_signal = {{14, "choose: "}, {13, "1...4"}},
                    .silhouette = {{13, "n"},
                                   {7, "o / "},
                                   {13, "w"},
                                   {7, "ith "},
                                   {15, "silhouette "},
                                   {13, "?"}},
                    // Centred where the German bar text stands.
                    .continue_bar = {{14, "   continue with "},
                                     {13, "SPACE"},
                                     {7, "    or "},
                                     {13, "ESC"},
                                     {12, " = END"}},
                    .next_vessel_bar = {{14, "     another vessel: "},
                                        {13, "SPACE"},
                                        {7, "    or "},
                                        {13, "ESC"},
                                        {12, " = END"}}},
        // F10 has no text: a "y" in it would answer the quit prompt.
        .keys = {.with_silhouette = "w", .without_silhouette = "n", .function_key_10 = ""},
        .retries = {.try_again = {{14, "try again !"}},
                    .try_again_below = {{14, "try again ! "}},
                    // The 0 stands where the prompt shows it.
                    .try_again_or_none = {{14, "try again       "},
                                          {13, "0 "},
                                          {15, "= no day shape"}},
                    .further_possibility = {{14, "another possibility !"}}},
        .restart = {.repeats = "from now on, repeats !"},
        .quit = {.bar = {{14, " Quit the program ? "},
                         {7, "<"},
                         {13, "Y"},
                         {7, "/"},
                         {13, "N"},
                         {7, ">"}},
                 .yes = "y",
                 .no = "n"},
        .day_signal = {.choose = {{14, "choose: "}, {13, "1...8 , 0 "}, {15, "= no day shape"}},
                       .choose_shortened = {{14, "choose: "}, {13, "1...8"}},
                       .second_shape = {{14, "and..... ? !"}},
                       .none_right = "no day shape",
                       .none_wrong = {{13, " 0 "}, {12, "= no day shape"}}},
        .run_time_error = "Illegal function call",
    };
    return texts;
}

}  // namespace trainer
