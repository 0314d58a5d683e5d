#include "tests/support/screen_waits.h"

namespace testing_support {

const std::vector<WaitSign>& wait_signs() {
    constexpr int yellow = 14, magenta = 13, grey = 7, white = 15;
    static const std::vector<WaitSign> signs{
        {Wait::quit, true, {{24, 28, " Programm beenden ? ", yellow}, {24, 49, "J", magenta}}},
        {Wait::continue_bar,
         true,
         {{24, 20, " weiter mit ", yellow}, {24, 32, "LEERTASTE", magenta}}},
        {Wait::next_vessel,
         true,
         {{24, 18, "anderes Fahrzeug: ", yellow}, {24, 36, "LEERTASTE", magenta}}},
        {Wait::silhouette,
         true,
         {{20, 27, "o", magenta},
          {20, 28, "hne / ", grey},
          {20, 34, "m", magenta},
          {20, 35, "it ", grey},
          {20, 38, "Silhouette ", white},
          {20, 49, "?", magenta}}},
        {Wait::fog, true, {{24, 35, "w\x84hlen: ", yellow}, {24, 43, "1...4", magenta}}},
        {Wait::fog, false, {{24, 35, "neuer Versuch ! ", yellow}}},
        {Wait::second_day, true, {{20, 10, "und..... ? !", yellow}}},
        {Wait::second_day, false, {{20, 10, "neuer Versuch !", yellow}}},
        {Wait::day, true, {{20, 4, "w\x84hlen: ", yellow}, {20, 12, "1...8 , 0 ", magenta}}},
        // After a wrong 0 the prompt comes back without the 0.
        {Wait::day, false, {{20, 4, "w\x84hlen: ", yellow}, {20, 12, "1...8", magenta}}},
        {Wait::day, false, {{20, 4, "neuer Versuch   ", yellow}}},
        {Wait::further, true, {{21, 45, "weitere M\x94glichkeit !", yellow}}},
        {Wait::further, false, {{21, 50, "neuer Versuch !", yellow}}},
        {Wait::state, true, {{21, 52, "w\x84hlen ", yellow}, {21, 59, "1...5", magenta}}},
        {Wait::state, false, {{21, 52, "neuer Versuch !", yellow}}},
        {Wait::vessel, true, {{15, 43, "w\x84hlen: ", yellow}, {15, 51, "0...9", magenta}}},
        {Wait::vessel, false, {{15, 50, "neuer Versuch !", yellow}}},
    };
    return signs;
}

bool shows_all(const ScreenView& screen, const std::vector<ScreenText>& texts) {
    for (const ScreenText& t : texts) {
        if (!stands(screen, t.row, t.column, t.text, t.colour)) return false;
    }
    return true;
}

Wait wait_on_screen(const ScreenView& screen) {
    for (const WaitSign& sign : wait_signs()) {
        if (shows_all(screen, sign.texts)) return sign.wait;
    }
    return Wait::unknown;
}

bool shows_prompt(const ScreenView& screen, Wait wait) {
    for (const WaitSign& sign : wait_signs()) {
        if (sign.wait == wait && sign.prompt) return shows_all(screen, sign.texts);
    }
    return false;
}

bool escape_ends(Wait wait) {
    return wait == Wait::vessel || wait == Wait::state || wait == Wait::day || wait == Wait::fog;
}

bool is_question(Wait wait) {
    return escape_ends(wait) || wait == Wait::further || wait == Wait::second_day;
}

const char* wait_name(Wait wait) {
    switch (wait) {
        case Wait::unknown:
            return "unknown";
        case Wait::continue_bar:
            return "continue";
        case Wait::next_vessel:
            return "next vessel";
        case Wait::quit:
            return "quit";
        case Wait::silhouette:
            return "silhouette";
        case Wait::vessel:
            return "vessel";
        case Wait::state:
            return "state";
        case Wait::further:
            return "further possibility";
        case Wait::day:
            return "day signal";
        case Wait::second_day:
            return "second day signal";
        case Wait::fog:
            return "fog signal";
    }
    return "?";
}

}  // namespace testing_support
