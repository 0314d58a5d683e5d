/*
 * Holds one constant table of strings per edition and picks between them. The tables and the
 * literals they view have static storage, so a reference handed out, and each view in it, stays
 * valid for the whole run. Callers join the pieces as they stand, so a blank or line end at the
 * edge of a piece shows in the output.
 */
#include "screen/sdl/desktop_texts.h"

namespace screen::sdl {
namespace {

// UTF-8 bytes are written as hex escapes, and such an escape takes in every hex digit after it. A
// literal is therefore split where the next letter is one: "\x9c" before "bt", "\x9f" before "er".
// Before "t" or "g" no split is needed.
constexpr DesktopTexts german{
    .window_title = "Lichter und Signale / KVR",
    .usage_head =
        "Aufruf: kvr-trainer [OPTION]...\n"
        "\xc3\x9c"
        "bt die Lichter, Tagsignale und Nebelsignale von Fahrzeugen nach den\n"
        "Kollisionsverh\xc3\xbctungsregeln (KVR).\n"
        "\n",
    .window_help = "im Fenster starten statt im Vollbild",
    .lang_help =
        "die englische Ausgabe nach den COLREG starten (--lang=de: deutsch, die "
        "Voreinstellung)",
    .help_help = "diese Hilfe zeigen und beenden",
    .version_help = "Name und Version zeigen und beenden",
    .usage_foot =
        "\n"
        "Was das Programm beh\xc3\xa4lt, liegt in $XDG_STATE_HOME/kvr-trainer\n"
        "(sonst in ~/.local/state/kvr-trainer).\n"
        "Im Programm wechseln Alt+Eingabe und F11 zwischen Vollbild und Fenster.\n",
    .unknown_option = "unbekannte Option",
    .unexpected_argument = "unerwartetes Argument",
    .open_quote = "\xe2\x80\x9e",
    .close_quote = "\xe2\x80\x9c",
    .options_named_by = "; die m\xc3\xb6glichen Optionen nennt ",
    .no_window = "Kein Fenster m\xc3\xb6glich: ",
    .no_display = "Kein Bildschirm: ",
    .no_display_found = "Kein Bildschirm gefunden: ",
    .display_lost = "kvr-trainer: Die Verbindung zum Bildschirm ist abgebrochen.\n",
    .not_a_plain_file = "keine gew\xc3\xb6hnliche Datei",
    .larger_than_expected =
        "gr\xc3\xb6\xc3\x9f"
        "er als erwartet",
    .nothing_kept = "es wird nichts gespeichert",
};

// The fields stand in the order of the struct, as designated initializers must. For --foo,
// refusal_text joins them to: kvr-trainer: unknown option ‘--foo’; the options are listed by
// ‘kvr-trainer --help’.
constexpr DesktopTexts english{
    .window_title = "Lights & Signals / COLREG",
    .usage_head =
        "Usage: kvr-trainer [OPTION]...\n"
        "Practise the lights, shapes and sound signals of vessels under the\n"
        "International Regulations for Preventing Collisions at Sea (COLREG).\n"
        "\n",
    .window_help = "start in a window instead of full screen",
    .lang_help = "start the English edition (--lang=de: German, the default)",
    .help_help = "show this help and exit",
    .version_help = "show name and version and exit",
    .usage_foot =
        "\n"
        "What the program keeps is in $XDG_STATE_HOME/kvr-trainer\n"
        "(or ~/.local/state/kvr-trainer).\n"
        "In the program Alt+Enter and F11 switch between full screen and a window.\n",
    .unknown_option = "unknown option",
    .unexpected_argument = "unexpected argument",
    .open_quote = "\xe2\x80\x98",
    .close_quote = "\xe2\x80\x99",
    .options_named_by = "; the options are listed by ",
    .no_window = "No window possible: ",
    .no_display = "No display: ",
    .no_display_found = "No display found: ",
    .display_lost = "kvr-trainer: The connection to the display is lost.\n",
    .not_a_plain_file = "not a plain file",
    .larger_than_expected = "larger than expected",
    .nothing_kept = "nothing is saved",
};

}  // namespace

const DesktopTexts& desktop_texts(Edition edition) {
    switch (edition) {
        case Edition::english:
            return english;
        // Leaves the switch for the return below it, so a value outside both cases gets the German
        // table too.
        case Edition::german:
            break;
    }
    return german;
}

}  // namespace screen::sdl
