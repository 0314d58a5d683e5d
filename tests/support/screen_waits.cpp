#include "tests/support/screen_waits.h"

#include <string_view>

#include "tests/support/cells.h"

namespace testing_support {
namespace {

bool reads(int row, int column, std::string_view text) {
    return text_at(row, column, static_cast<int>(text.size())) == text;
}

}  // namespace

// The prompt line first: its bars cover whatever a question left there.
Wait wait_on_screen() {
    if (reads(24, 28, " Programm beenden ? ")) return Wait::quit;
    if (reads(24, 20, " weiter mit ")) return Wait::continue_bar;
    if (reads(24, 18, "anderes Fahrzeug: ")) return Wait::next_vessel;
    if (reads(20, 27, "ohne / mit Silhouette ?")) return Wait::silhouette;
    if (reads(24, 35, "w\x84hlen: ") || reads(24, 35, "neuer Versuch ! ")) return Wait::fog;
    if (reads(20, 10, "und..... ? !") || reads(20, 10, "neuer Versuch !")) {
        return Wait::second_day;
    }
    if (reads(20, 4, "w\x84hlen: ") || reads(20, 4, "neuer Versuch   ")) return Wait::day;
    if (reads(21, 45, "weitere M\x94glichkeit !") || reads(21, 50, "neuer Versuch !")) {
        return Wait::further;
    }
    if (reads(21, 52, "w\x84hlen ") || reads(21, 52, "neuer Versuch !")) return Wait::state;
    if (reads(15, 43, "w\x84hlen: ") || reads(15, 50, "neuer Versuch !")) return Wait::vessel;
    return Wait::unknown;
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
