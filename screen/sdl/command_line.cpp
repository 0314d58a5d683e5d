#include "screen/sdl/command_line.h"

#include <optional>

#include "screen/sdl/desktop_texts.h"

namespace screen::sdl {
namespace {

// No environment variable chooses the edition: a German user on an English system still gets
// the German program.
std::optional<Edition> edition_asked(std::string_view argument) {
    constexpr std::string_view option = "--lang=";
    if (!argument.starts_with(option)) return std::nullopt;
    return edition_of_code(argument.substr(option.size()));
}

}  // namespace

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
        } else if (const auto edition = edition_asked(argument)) {
            line.start.edition = *edition;
        } else if (argument == "--practice") {
            line.start.practice = true;
        } else if (argument == "--reset-progress") {
            line.start.reset_progress = true;
        } else {
            // Nothing is started on a command line the program does not understand.
            line.action = CommandLine::Action::refuse;
            line.refused = argument;
            // The refusal speaks the language asked for anywhere on the line.
            for (int j = i + 1; j < argc; ++j) {
                if (const auto edition = edition_asked(argv[j])) line.start.edition = *edition;
            }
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

std::string usage_text(Edition edition) { return std::string(desktop_texts(edition).usage); }

std::string version_text() { return "kvr-trainer " KVR_VERSION "\n"; }

std::string refusal_text(std::string_view argument, Edition edition) {
    const DesktopTexts& t = desktop_texts(edition);
    const bool option = argument.starts_with('-');
    std::string text = "kvr-trainer: ";
    text += option ? t.unknown_option : t.unexpected_argument;
    text += " ";
    text += t.open_quote;
    text += argument;
    text += t.close_quote;
    text += t.options_named_by;
    text += t.open_quote;
    text += "kvr-trainer --help";
    text += t.close_quote;
    return text + "\n";
}

}  // namespace screen::sdl
