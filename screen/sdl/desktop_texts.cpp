#include "screen/sdl/desktop_texts.h"

namespace screen::sdl {
namespace {

constexpr DesktopTexts german{
    .window_title = "Lichter und Signale / KVR",
    .usage =
        "Aufruf: kvr-trainer [OPTION]...\n"
        "\xc3\x9c"
        "bt die Lichter, Tagsignale und Nebelsignale von Fahrzeugen nach den\n"
        "Kollisionsverh\xc3\xbctungsregeln (KVR).\n"
        "\n"
        "  --window          im Fenster starten statt im Vollbild\n"
        "  --lang=en         die englische Ausgabe nach den COLREG starten (--lang=de:\n"
        "                    deutsch, die Voreinstellung)\n"
        "  --practice        \xc3\x9c"
        "bungsmodus: Falsches kommt bald wieder, Gewusstes selten;\n"
        "                    der Stand bleibt in $XDG_STATE_HOME/kvr-trainer erhalten\n"
        "                    (sonst in ~/.local/state/kvr-trainer)\n"
        "  --reset-progress  \xc3\x9c"
        "bungsmodus mit neuem Stand beginnen\n"
        "  --help            diese Hilfe zeigen und beenden\n"
        "  --version         Name und Version zeigen und beenden\n"
        "\n"
        "Im \xc3\x9c"
        "bungsmodus liegt jedes Bild in einem von f\xc3\xbcnf K\xc3\xa4sten: Es r\xc3\xbc"
        "ckt einen\n"
        "Kasten vor, wenn jede Frage beim ersten Tastendruck richtig war, sonst f\xc3\xa4llt es\n"
        "in Kasten 1 zur\xc3\xbc"
        "ck; ab Kasten 3 z\xc3\xa4hlt es als sicher. Ein Bild aus Kasten 1\n"
        "kommt nach 3 Runden wieder, eines aus Kasten 2 bis 5 nach 6, 12, 24 oder 48\n"
        "Runden.\n"
        "\n"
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

constexpr DesktopTexts english{
    .window_title = "Lights & Signals / COLREG",
    .usage =
        "Usage: kvr-trainer [OPTION]...\n"
        "Practise the lights, shapes and sound signals of vessels under the\n"
        "International Regulations for Preventing Collisions at Sea (COLREG).\n"
        "\n"
        "  --window          start in a window instead of full screen\n"
        "  --lang=en         start the English edition (--lang=de: German, the default)\n"
        "  --practice        practice mode: what was wrong comes back soon, what was\n"
        "                    known rarely; the progress is kept in\n"
        "                    $XDG_STATE_HOME/kvr-trainer (or ~/.local/state/kvr-trainer)\n"
        "  --reset-progress  practice mode from a fresh progress\n"
        "  --help            show this help and exit\n"
        "  --version         show name and version and exit\n"
        "\n"
        "In practice mode each picture lies in one of five boxes: it moves up a box when\n"
        "every question was right at the first key and drops back to box 1 otherwise;\n"
        "from box 3 on it counts as known. A picture in box 1 comes back after 3 turns,\n"
        "one in box 2 to 5 after 6, 12, 24 or 48 turns.\n"
        "\n"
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
        case Edition::german:
            break;
    }
    return german;
}

}  // namespace screen::sdl
