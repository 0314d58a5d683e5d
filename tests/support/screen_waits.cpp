#include "tests/support/screen_waits.h"

#include <stdexcept>
#include <string>

namespace testing_support {

const std::vector<WaitSign>& wait_signs() {
    constexpr int yellow = 14, magenta = 13, grey = 7, white = 15;
    constexpr SignKind prompt = SignKind::prompt, retry = SignKind::retry;
    // After a wrong 0 for a vessel that carries a day signal.
    constexpr SignKind shortened = SignKind::shortened_prompt;
    static const std::vector<WaitSign> signs{
        {Wait::quit, prompt, {{24, 28, " Programm beenden ? ", yellow}, {24, 49, "J", magenta}}},
        {Wait::continue_bar,
         prompt,
         {{24, 20, " weiter mit ", yellow}, {24, 32, "LEERTASTE", magenta}}},
        {Wait::next_vessel,
         prompt,
         {{24, 18, "anderes Fahrzeug: ", yellow}, {24, 36, "LEERTASTE", magenta}}},
        {Wait::silhouette,
         prompt,
         {{20, 27, "o", magenta},
          {20, 28, "hne / ", grey},
          {20, 34, "m", magenta},
          {20, 35, "it ", grey},
          {20, 38, "Silhouette ", white},
          {20, 49, "?", magenta}}},
        {Wait::fog, prompt, {{24, 35, "w\x84hlen: ", yellow}, {24, 43, "1...4", magenta}}},
        {Wait::fog, retry, {{24, 35, "neuer Versuch ! ", yellow}}},
        {Wait::second_day, prompt, {{20, 10, "und..... ? !", yellow}}},
        {Wait::second_day, retry, {{20, 10, "neuer Versuch !", yellow}}},
        {Wait::day, prompt, {{20, 4, "w\x84hlen: ", yellow}, {20, 12, "1...8 , 0 ", magenta}}},
        {Wait::day, shortened, {{20, 4, "w\x84hlen: ", yellow}, {20, 12, "1...8", magenta}}},
        {Wait::day, retry, {{20, 4, "neuer Versuch   ", yellow}}},
        {Wait::further, prompt, {{21, 45, "weitere M\x94glichkeit !", yellow}}},
        {Wait::further, retry, {{21, 50, "neuer Versuch !", yellow}}},
        {Wait::state, prompt, {{21, 52, "w\x84hlen ", yellow}, {21, 59, "1...5", magenta}}},
        {Wait::state, retry, {{21, 52, "neuer Versuch !", yellow}}},
        {Wait::vessel, prompt, {{15, 43, "w\x84hlen: ", yellow}, {15, 51, "0...9", magenta}}},
        {Wait::vessel, retry, {{15, 50, "neuer Versuch !", yellow}}},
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
        if (sign.wait == wait && sign.kind == SignKind::prompt)
            return shows_all(screen, sign.texts);
    }
    return false;
}

const ScreenText& retry_text(Wait wait) {
    for (const WaitSign& sign : wait_signs()) {
        if (sign.wait == wait && sign.kind == SignKind::retry) return sign.texts.front();
    }
    throw std::invalid_argument(std::string("no retry text at the ") + wait_name(wait) + " wait");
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
