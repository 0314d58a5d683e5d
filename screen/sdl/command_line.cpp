#include "screen/sdl/command_line.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "screen/cp437.h"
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

// The program's option that `argument` names as --NAME.
const ProgramOption* option_named(std::string_view argument,
                                  std::span<const ProgramOption> options) {
    if (!argument.starts_with("--")) return nullptr;
    const std::string_view name = argument.substr(2);
    const auto found = std::ranges::find(options, name, &ProgramOption::name);
    return found == options.end() ? nullptr : &*found;
}

// The terminal's width; a help line is counted in bytes, which are never fewer than the
// characters it shows.
constexpr size_t usage_width = 80;
// Where an option's words start: two blanks after the longest name.
constexpr size_t least_name_column = 20;

struct UsageRow {
    std::string name;  // as typed, with its dashes
    std::string words;
};

// `words` wrapped at blanks to the width, the first line after `line`, each further one after
// `indent` blanks.
void append_wrapped(std::string& out, std::string line, std::string_view words, size_t indent) {
    bool line_empty = true;
    size_t at = 0;
    while (at < words.size()) {
        size_t end = words.find(' ', at);
        if (end == std::string_view::npos) end = words.size();
        const std::string_view word = words.substr(at, end - at);
        if (!line_empty && line.size() + 1 + word.size() > usage_width) {
            out += line + "\n";
            line.assign(indent, ' ');
            line_empty = true;
        }
        if (!line_empty) line += ' ';
        line += word;
        line_empty = false;
        at = end + 1;
    }
    out += line + "\n";
}

// "  NAME  words", the words starting in `column` on every line.
void append_usage_row(std::string& out, const UsageRow& row, size_t column) {
    std::string line = "  " + row.name;
    line.resize(std::max(line.size() + 2, column), ' ');
    append_wrapped(out, std::move(line), row.words, column);
}

}  // namespace

CommandLine read_command_line(int argc, const char* const* argv,
                              std::span<const ProgramOption> options) {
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
        } else if (const ProgramOption* option = option_named(argument, options)) {
            std::vector<std::string>& set = line.start.set;
            if (std::ranges::find(set, option->name) == set.end()) set.emplace_back(option->name);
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

std::string usage_text(std::span<const ProgramOption> options, Edition edition) {
    const DesktopTexts& t = desktop_texts(edition);
    std::vector<UsageRow> rows{{"--window", std::string(t.window_help)},
                               {"--lang=en", std::string(t.lang_help)}};
    for (const ProgramOption& option : options) {
        const OptionWords& words = option.words[static_cast<size_t>(edition)];
        rows.push_back({"--" + std::string(option.name), cp437_to_utf8(words.help)});
    }
    rows.push_back({"--help", std::string(t.help_help)});
    rows.push_back({"--version", std::string(t.version_help)});
    size_t column = least_name_column;
    for (const UsageRow& row : rows) column = std::max(column, 2 + row.name.size() + 2);
    std::string text(t.usage_head);
    for (const UsageRow& row : rows) append_usage_row(text, row, column);
    for (const ProgramOption& option : options) {
        const std::string_view about = option.words[static_cast<size_t>(edition)].about;
        if (about.empty()) continue;
        text += "\n";
        append_wrapped(text, "", cp437_to_utf8(about), 0);
    }
    return text + std::string(t.usage_foot);
}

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
