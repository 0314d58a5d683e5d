#include "screen/sdl/command_line.h"

namespace screen::sdl {

CommandLine read_command_line(int argc, const char* const* argv) {
    CommandLine line;
    bool help = false, version = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help") {
            help = true;
        } else if (argument == "--version") {
            version = true;
        } else if (argument == "--window") {
            line.windowed = true;
        } else {
            // Nothing is started on a command line the program does not understand.
            line.action = CommandLine::Action::refuse;
            line.refused = argument;
            return line;
        }
    }
    if (help) {
        line.action = CommandLine::Action::help;
    } else if (version) {
        line.action = CommandLine::Action::version;
    }
    return line;
}

std::string usage_text() {
    return "Aufruf: kvr-trainer [OPTION]...\n"
           "\xc3\x9c"
           "bt die Lichter, Signalk\xc3\xb6rper und Schallsignale von Fahrzeugen nach den\n"
           "Kollisionsverh\xc3\xbctungsregeln (KVR).\n"
           "\n"
           "  --window    im Fenster starten statt im Vollbild\n"
           "  --help      diese Hilfe zeigen und beenden\n"
           "  --version   Name und Version zeigen und beenden\n"
           "\n"
           "Im Programm wechseln Alt+Eingabe und F11 zwischen Vollbild und Fenster.\n";
}

std::string version_text() { return "kvr-trainer " KVR_VERSION "\n"; }

std::string refusal_text(std::string_view argument) {
    const bool option = argument.starts_with('-');
    return std::string("kvr-trainer: ") + (option ? "unbekannte Option" : "unerwartetes Argument") +
           " \xe2\x80\x9e" + std::string(argument) +
           "\xe2\x80\x9c; die m\xc3\xb6glichen Optionen nennt \xe2\x80\x9ekvr-trainer "
           "--help\xe2\x80\x9c\n";
}

}  // namespace screen::sdl
