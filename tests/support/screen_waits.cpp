/*
 * Recognises the program's key waits by looking for fixed texts at fixed cells in fixed colours.
 * Each edition has its own table of signs, and one variable for the whole process says which table
 * and which words the readers use. wait_on_screen walks the table from the top and takes the first
 * sign that fits, so the order of the rows is part of the logic. The other readers pick a row by
 * its wait and kind.
 */
#include "tests/support/screen_waits.h"

#include <stdexcept>
#include <string>

namespace testing_support {

namespace {

// Shared by all readers in the process; ReadingEdition is what changes it and puts it back.
screen::Edition edition_read = screen::Edition::german;

constexpr int yellow = 14, magenta = 13, grey = 7, white = 15, cyan = 11, green = 10, red = 12;
constexpr SignKind prompt = SignKind::prompt, retry = SignKind::retry;
// After a wrong 0 for a vessel that carries a day signal.
constexpr SignKind shortened = SignKind::shortened_prompt;
constexpr SignKind shown = SignKind::answer_shown;

// After the bars and the silhouette prompt, the questions run from the last of a turn back to the
// first. Texts of earlier questions can still be on screen, and the later question must win. The
// full day prompt also fits the shortened sign, which does no harm, as both name the same wait.
const std::vector<WaitSign>& german_signs() {
    // The texts are bytes of the DOS character set, where \x84 is a-umlaut and \x94 is o-umlaut. A
    // hex escape takes in every hex digit after it, so a text with a letter a to f or a digit
    // right behind one must be split into two literals. For "richtig w\x84re " only the fixed
    // words are listed, since the answer differs from case to case.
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
        {Wait::fog, shown, {{24, 35, "richtig w\x84re ", yellow}}},
        {Wait::second_day, prompt, {{20, 10, "und..... ? !", yellow}}},
        {Wait::second_day, retry, {{20, 10, "neuer Versuch !", yellow}}},
        {Wait::second_day, shown, {{20, 10, "richtig w\x84re ", yellow}}},
        {Wait::day, prompt, {{20, 4, "w\x84hlen: ", yellow}, {20, 12, "1...8 , 0 ", magenta}}},
        {Wait::day, shortened, {{20, 4, "w\x84hlen: ", yellow}, {20, 12, "1...8", magenta}}},
        {Wait::day, retry, {{20, 4, "neuer Versuch   ", yellow}}},
        {Wait::day, shown, {{20, 4, "richtig w\x84re ", yellow}}},
        {Wait::further, prompt, {{21, 45, "weitere M\x94glichkeit !", yellow}}},
        {Wait::further, retry, {{21, 50, "neuer Versuch !", yellow}}},
        {Wait::further, shown, {{21, 50, "richtig w\x84re ", yellow}}},
        {Wait::state, prompt, {{21, 52, "w\x84hlen ", yellow}, {21, 59, "1...5", magenta}}},
        {Wait::state, retry, {{21, 52, "neuer Versuch !", yellow}}},
        {Wait::state, shown, {{21, 52, "richtig w\x84re ", yellow}}},
        {Wait::vessel, prompt, {{15, 43, "w\x84hlen: ", yellow}, {15, 51, "0...9", magenta}}},
        {Wait::vessel, retry, {{15, 50, "neuer Versuch !", yellow}}},
        {Wait::vessel, shown, {{15, 50, "richtig w\x84re ", yellow}}},
        // Seen from every side, first in a turn; its list stands below the picture.
        {Wait::side, prompt, {{19, 8, "w\x84hlen: ", yellow}, {19, 16, "1...4", magenta}}},
        {Wait::side, retry, {{19, 8, "neuer Versuch !", yellow}}},
        {Wait::side, shown, {{19, 8, "richtig w\x84re ", yellow}}},
    };
    return signs;
}

// Must keep the same waits, kinds and order as the German table. Columns follow the length of the
// words: at the state question "choose: " has eight characters from column 52, so the digits stand
// at 60, where the shorter German word puts them at 59.
const std::vector<WaitSign>& english_signs() {
    static const std::vector<WaitSign> signs{
        {Wait::quit, prompt, {{24, 28, " Quit the program? ", yellow}, {24, 48, "Y", magenta}}},
        {Wait::continue_bar,
         prompt,
         {{24, 20, "   continue with ", yellow}, {24, 37, "SPACE", magenta}}},
        {Wait::next_vessel,
         prompt,
         {{24, 18, "     another vessel: ", yellow}, {24, 39, "SPACE", magenta}}},
        {Wait::silhouette,
         prompt,
         {{20, 27, "n", magenta},
          {20, 28, "o / ", grey},
          {20, 32, "w", magenta},
          {20, 33, "ith ", grey},
          {20, 37, "silhouette", white},
          {20, 47, "?", magenta}}},
        {Wait::fog, prompt, {{24, 35, "choose: ", yellow}, {24, 43, "1...4", magenta}}},
        {Wait::fog, retry, {{24, 35, "try again! ", yellow}}},
        {Wait::fog, shown, {{24, 35, "the answer is ", yellow}}},
        {Wait::second_day, prompt, {{20, 10, "and.....?", yellow}}},
        {Wait::second_day, retry, {{20, 10, "try again!", yellow}}},
        {Wait::second_day, shown, {{20, 10, "the answer is ", yellow}}},
        {Wait::day, prompt, {{20, 4, "choose: ", yellow}, {20, 12, "1...8 , 0 ", magenta}}},
        {Wait::day, shortened, {{20, 4, "choose: ", yellow}, {20, 12, "1...8", magenta}}},
        {Wait::day, retry, {{20, 4, "try again       ", yellow}}},
        {Wait::day, shown, {{20, 4, "the answer is ", yellow}}},
        {Wait::further, prompt, {{21, 45, "another possibility!", yellow}}},
        {Wait::further, retry, {{21, 50, "try again!", yellow}}},
        {Wait::further, shown, {{21, 50, "the answer is ", yellow}}},
        {Wait::state, prompt, {{21, 52, "choose: ", yellow}, {21, 60, "1...5", magenta}}},
        {Wait::state, retry, {{21, 52, "try again!", yellow}}},
        {Wait::state, shown, {{21, 52, "the answer is ", yellow}}},
        {Wait::vessel, prompt, {{15, 43, "choose: ", yellow}, {15, 51, "0...9", magenta}}},
        {Wait::vessel, retry, {{15, 50, "try again!", yellow}}},
        {Wait::vessel, shown, {{15, 50, "the answer is ", yellow}}},
        {Wait::side, prompt, {{19, 8, "choose: ", yellow}, {19, 16, "1...4", magenta}}},
        {Wait::side, retry, {{19, 8, "try again!", yellow}}},
        {Wait::side, shown, {{19, 8, "the answer is ", yellow}}},
    };
    return signs;
}

}  // namespace

screen::Edition reading_edition() { return edition_read; }

// The old edition is saved before the body overwrites it, so holders may be nested as long as they
// end in reverse order, as scoped objects do.
ReadingEdition::ReadingEdition(screen::Edition edition) : before_(edition_read) {
    edition_read = edition;
}

ReadingEdition::~ReadingEdition() { edition_read = before_; }

// The table is chosen at each call: a reference kept from before an edition change still points to
// the old edition's signs.
const std::vector<WaitSign>& wait_signs() {
    return edition_read == screen::Edition::english ? english_signs() : german_signs();
}

// The four characters at the end are yes, no, with and without silhouette, in that order. In
// English 'n' serves both as no and as without.
const ScreenWords& screen_words() {
    static const ScreenWords german{
        {17, 26, "ab jetzt Wiederholungen !", cyan},
        {{15, 57, " oder ", grey}, {15, 63, "a", magenta}, {15, 64, "nderes Bild", grey}},
        {19, 14, "kein Tagsignal", green},
        {{20, 20, " 0 ", magenta}, {20, 23, "= kein Tagsignal", red}},
        'j',
        'n',
        'm',
        'o'};
    static const ScreenWords english{
        {17, 26, "repeats from now on!", cyan},
        {{15, 57, " or ", grey}, {15, 61, "a", magenta}, {15, 62, "nother picture", grey}},
        {19, 14, "no shape", green},
        {{20, 20, " 0 ", magenta}, {20, 23, "= no shape", red}},
        'y',
        'n',
        'w',
        'n'};
    return edition_read == screen::Edition::english ? english : german;
}

bool shows_all(const ScreenView& screen, const std::vector<ScreenText>& texts) {
    // An empty list fits any screen, so a sign without texts would hide all the rows below it.
    for (const ScreenText& t : texts) {
        if (!stands(screen, t.row, t.column, t.text, t.colour)) return false;
    }
    return true;
}

Wait wait_on_screen(const ScreenView& screen) {
    // If a vessel retry text still stands in row 15 while the state prompt shows in row 21, the
    // state row comes first in the table and decides.
    for (const WaitSign& sign : wait_signs()) {
        if (shows_all(screen, sign.texts)) return sign.wait;
    }
    return Wait::unknown;
}

bool shows_prompt(const ScreenView& screen, Wait wait) {
    for (const WaitSign& sign : wait_signs()) {
        // The first prompt row of the wait settles the result, so each wait should have just one.
        // Signs of other waits are not looked at: a prompt left over from an earlier question
        // still counts as shown.
        if (sign.wait == wait && sign.kind == SignKind::prompt)
            return shows_all(screen, sign.texts);
    }
    return false;
}

const ScreenText& retry_text(Wait wait) {
    for (const WaitSign& sign : wait_signs()) {
        // The reference points into a static table and stays valid. The bars and the silhouette
        // prompt have no retry row, so asking for theirs ends in the exception below.
        if (sign.wait == wait && sign.kind == SignKind::retry) return sign.texts.front();
    }
    throw std::invalid_argument(std::string("no retry text at the ") + wait_name(wait) + " wait");
}

bool escape_ends(Wait wait) {
    return wait == Wait::side || wait == Wait::vessel || wait == Wait::state || wait == Wait::day ||
           wait == Wait::fog;
}

// Builds on escape_ends: a wait added there becomes a question here as well.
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
        case Wait::side:
            return "side";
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
    // Reached only by a value outside the enumeration, since the switch names each of its members.
    return "?";
}

}  // namespace testing_support
