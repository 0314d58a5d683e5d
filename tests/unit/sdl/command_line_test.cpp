/*
 * Hands argument lists to the command line reader and checks what comes back: the action, the
 * window flag, the edition, the options set and the argument refused. The wording of refusals and
 * of the help is compared as text, in German and in English. The helpers read and usage_text put
 * in the trainer's own option table, so the tests that use them depend on what the trainer
 * declares. The last test brings a table of its own, to show that the reader and the help follow
 * the table they are given.
 */
#include "screen/sdl/command_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "trainer/options.h"

namespace {

using screen::sdl::CommandLine;
using Action = CommandLine::Action;
using screen::Edition;

// The pointers in argv borrow the strings of arguments, which live until this function returns.
// The program's name takes place 0, so the arguments under test start at 1. No null pointer closes
// the array, so the reader has to go by the count.
CommandLine read(std::vector<std::string> arguments) {
    std::vector<const char*> argv{"kvr-trainer"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    return screen::sdl::read_command_line(static_cast<int>(argv.size()), argv.data(),
                                          trainer::program_options());
}

// The set holds names without their dashes: --practice is looked up as "practice".
bool is_set(const CommandLine& line, std::string_view option) {
    return std::ranges::find(line.start.set, option) != line.start.set.end();
}

std::string usage_text(Edition edition = Edition::german) {
    return screen::sdl::usage_text(trainer::program_options(), edition);
}

TEST(CommandLine, ChoosesWhatTheProgramDoes) {
    const struct {
        std::vector<std::string> arguments;
        Action action;
        bool windowed;
        std::string refused;
        // Rows that expect the default edition leave this out.
        Edition edition = Edition::german;
    } cases[] = {
        {{}, Action::run, false, ""},
        {{"--window"}, Action::run, true, ""},
        {{"--window", "--window"}, Action::run, true, ""},
        {{"--help"}, Action::help, false, ""},
        {{"--version", "--help"}, Action::help, false, ""},
        {{"--window", "--version"}, Action::version, true, ""},
        // Anything not understood stops the start, whatever else is asked.
        {{"--help", "-h"}, Action::refuse, false, "-h"},
        {{"--windows"}, Action::refuse, false, "--windows"},
        {{"--window=1"}, Action::refuse, false, "--window=1"},
        {{"--WINDOW"}, Action::refuse, false, "--WINDOW"},
        {{"datei.txt", "--help"}, Action::refuse, false, "datei.txt"},
        {{""}, Action::refuse, false, ""},
        // The edition, German unless asked; the last one asked counts, and a refusal speaks it.
        {{"--lang=en"}, Action::run, false, "", Edition::english},
        {{"--lang=de"}, Action::run, false, "", Edition::german},
        {{"--lang=en", "--window", "--lang=de"}, Action::run, true, "", Edition::german},
        {{"--lang=en", "--help"}, Action::help, false, "", Edition::english},
        {{"--bild", "--lang=en"}, Action::refuse, false, "--bild", Edition::english},
        {{"--lang=fr"}, Action::refuse, false, "--lang=fr"},
        {{"--lang=EN"}, Action::refuse, false, "--lang=EN"},
        {{"--lang"}, Action::refuse, false, "--lang"},
        {{"--lang", "en"}, Action::refuse, false, "--lang"},
        {{"-"}, Action::refuse, false, "-"},
        {{"--"}, Action::refuse, false, "--"},
    };
    for (const auto& c : cases) {
        // Brackets around each argument make an empty one visible in a failure: {"--lang", "en"}
        // shows as " [--lang] [en]", {""} as " []".
        std::string shown;
        for (const std::string& argument : c.arguments) shown += " [" + argument + "]";
        SCOPED_TRACE(shown);
        const CommandLine line = read(c.arguments);
        EXPECT_EQ(line.action, c.action);
        // After a refusal the window flag is left open, as the program does not start.
        if (c.action != Action::refuse) {
            EXPECT_EQ(line.windowed, c.windowed);
        }
        // Compared for accepted lines too, where it must be empty. For the row with an empty
        // argument it is empty as well, so there only the action tells the refusal.
        EXPECT_EQ(line.refused, c.refused);
        // Holds for refusals too: in {"--bild", "--lang=en"} the language comes after the argument
        // refused, so the reader must not stop looking at the first one it does not know.
        EXPECT_EQ(line.start.edition, c.edition);
    }
}

TEST(CommandLine, ChoosesPracticeMode) {
    const struct {
        std::vector<std::string> arguments;
        bool practice;
        bool reset;
    } cases[] = {
        {{}, false, false},
        {{"--practice"}, true, false},
        {{"--practice", "--reset-progress", "--window"}, true, true},
        {{"--reset-progress"}, false, true},
    };
    for (const auto& c : cases) {
        const CommandLine line = read(c.arguments);
        EXPECT_EQ(line.action, Action::run);
        // Each option is looked up by itself: --reset-progress alone must not switch practice on.
        EXPECT_EQ(is_set(line, "practice"), c.practice);
        EXPECT_EQ(is_set(line, "reset-progress"), c.reset);
    }
    // Neither a near spelling nor a shortened name is taken for the option it resembles.
    EXPECT_EQ(read({"--practise"}).action, Action::refuse);
    EXPECT_EQ(read({"--reset"}).action, Action::refuse);
}

TEST(CommandLine, ChoosesEverySideWithOrWithoutPractice) {
    EXPECT_TRUE(is_set(read({"--all-sides"}), "all-sides"));
    const CommandLine both = read({"--practice", "--all-sides", "--lang=en"});
    EXPECT_EQ(both.action, Action::run);
    EXPECT_TRUE(is_set(both, "all-sides") && is_set(both, "practice"));
    EXPECT_FALSE(is_set(read({"--practice"}), "all-sides"));
    // A value, or a name nearly right, is refused as every unknown option is.
    for (const char* wrong : {"--all-sides=1", "--all-sides=yes", "--all-side", "--allsides"}) {
        const CommandLine line = read({wrong});
        EXPECT_EQ(line.action, Action::refuse) << wrong;
        EXPECT_EQ(line.refused, wrong);
    }
}

TEST(CommandLine, RefusalIsOneGermanLineNamingTheArgumentAndPointingToHelp) {
    // One argument with dashes and one without, as the two are refused in different words.
    for (const std::string argument : {"--fenster", "hallo"}) {
        const std::string text = screen::sdl::refusal_text(argument);
        // The first line end is also the last character, so the text is one finished line.
        EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
        // The bytes are the German quotation marks in UTF-8, U+201E before the argument and U+201C
        // after it.
        EXPECT_NE(text.find("\xe2\x80\x9e" + argument + "\xe2\x80\x9c"), std::string::npos) << text;
        EXPECT_NE(text.find("kvr-trainer --help"), std::string::npos) << text;
    }
    EXPECT_NE(screen::sdl::refusal_text("--fenster").find("unbekannte Option"), std::string::npos);
    EXPECT_NE(screen::sdl::refusal_text("hallo").find("unerwartetes Argument"), std::string::npos);
}

TEST(CommandLine, EnglishRefusalIsOneLineNamingTheArgumentAndPointingToHelp) {
    EXPECT_EQ(screen::sdl::refusal_text("--bild", Edition::english),
              "kvr-trainer: unknown option \xe2\x80\x98--bild\xe2\x80\x99; the options are listed "
              "by \xe2\x80\x98kvr-trainer --help\xe2\x80\x99\n");
    EXPECT_NE(screen::sdl::refusal_text("bild.png", Edition::english).find("unexpected argument"),
              std::string::npos);
}

TEST(CommandLine, UsageNamesEveryOptionInEachEdition) {
    for (const auto& [edition, first_line] : {std::pair{Edition::german, "Aufruf: kvr-trainer"},
                                              std::pair{Edition::english, "Usage: kvr-trainer"}}) {
        const std::string usage = usage_text(edition);
        // Searching backwards from position 0 can match only there, so this asks whether the help
        // starts with the line.
        EXPECT_EQ(usage.rfind(first_line, 0), 0u);
        for (const char* option : {"--window", "--lang=en", "--lang=de", "--practice",
                                   "--reset-progress", "--help", "--version"})
            EXPECT_NE(usage.find(option), std::string::npos) << option;
        // Goes from line to line, each start one past the line end before it, and stops when that
        // reaches the size of the text. Lengths are counted in bytes: an umlaut counts as two, so
        // German lines are held to slightly less than 80 columns.
        for (size_t start = 0; start < usage.size();) {
            const size_t end = usage.find('\n', start);
            ASSERT_NE(end, std::string::npos) << "every line ends in a line end";
            EXPECT_LE(end - start, 80u) << usage.substr(start, end - start);
            start = end + 1;
        }
    }
    // Not a byte outside ASCII in the English help: no German quote or umlaut.
    for (unsigned char c : usage_text(Edition::english)) EXPECT_LT(c, 0x80);
}

// The platform offers whatever the program declares, and knows no option by its meaning: a
// row more is taken on the command line and listed in the help, its words wrapped under the
// others'.
TEST(CommandLine, TakesAndListsTheOptionsTheProgramDeclares) {
    using screen::ProgramOption;
    const std::string long_words =
        "ein Satz, der l\x84nger ist als eine Zeile und deshalb umbrochen werden muss, "
        "damit die Hilfe in jedes Terminal passt";
    // Words come in the order German, English. The literal after \x81 is split because b is a
    // hexadecimal digit and would otherwise be read as part of the escape.
    const ProgramOption declared[] = {
        {.name = "new-mode",
         .words = {{{.help = long_words,
                     .about = "Mehr \x81"
                              "ber ihn."},
                    {.help = "a mode nobody has yet"}}}},
        {.name = "a-very-long-option-name",
         .kind = ProgramOption::Kind::once,
         .beside = "new-mode",
         .words = {{{.help = "einmal"}, {.help = "once"}}}},
    };
    auto read_declared = [&declared](std::vector<const char*> argv) {
        argv.insert(argv.begin(), "kvr-trainer");
        return screen::sdl::read_command_line(static_cast<int>(argv.size()), argv.data(), declared);
    };
    const CommandLine both =
        read_declared({"--a-very-long-option-name", "--new-mode", "--new-mode", "--window"});
    EXPECT_EQ(both.action, Action::run);
    EXPECT_TRUE(both.windowed);
    // An option given twice is listed once, and the list does not follow the order of the table,
    // where new-mode stands first.
    EXPECT_EQ(both.start.set, (std::vector<std::string>{"a-very-long-option-name", "new-mode"}));
    // Every argument here follows a valid one, so a refusal must win over what was already
    // accepted. --practice is unknown because the trainer's table is not in use.
    for (const char* refused : {"--practice", "--new-mode=1", "new-mode", "-new-mode", "--new"}) {
        const CommandLine line = read_declared({"--new-mode", refused});
        EXPECT_EQ(line.action, Action::refuse) << refused;
        EXPECT_EQ(line.refused, refused);
    }

    const std::string german = screen::sdl::usage_text(declared);
    // The column follows the longest name, two blanks after it.
    const std::string column(2 + 25 + 2, ' ');
    EXPECT_NE(german.find("\n  --a-very-long-option-name  einmal\n"), std::string::npos) << german;
    // Two blanks and --window take 10 places, and 19 more reach the column at 29.
    EXPECT_NE(german.find("\n  --window" + std::string(19, ' ') + "im Fenster"), std::string::npos)
        << german;
    // The long words in three lines, each within the width, the further ones under the first,
    // the code page's umlaut as UTF-8.
    const size_t first = german.find("  --new-mode");
    ASSERT_NE(first, std::string::npos) << german;
    std::vector<std::string> lines;
    // The first line is taken as it is, since the option's name stands in its column. After it a
    // line belongs to the same words only if it starts with 29 blanks; the next option starts with
    // two blanks and dashes and ends the loop.
    for (size_t at = first; lines.empty() || german.compare(at, column.size(), column) == 0;) {
        const size_t end = german.find('\n', at);
        EXPECT_LE(end - at, 80u);
        lines.push_back(german.substr(at + column.size(), end - at - column.size()));
        at = end + 1;
    }
    // 80 less the column's 29 leaves 51 places a line, and the 114 characters of the words do not
    // fit into two of those.
    EXPECT_EQ(lines.size(), 3u);
    std::string joined;
    for (const std::string& line : lines) joined += (joined.empty() ? "" : " ") + line;
    // Joined by single blanks the lines give the sentence back, so wrapping neither loses nor
    // doubles a word.
    EXPECT_EQ(joined,
              "ein Satz, der l\xc3\xa4nger ist als eine Zeile und deshalb umbrochen werden muss, "
              "damit die Hilfe in jedes Terminal passt");
    EXPECT_NE(screen::sdl::usage_text(declared, Edition::english)
                  .find("  --new-mode" + std::string(column.size() - 12, ' ') +
                        "a mode nobody has yet\n"),
              std::string::npos);
    // More about an option, as a paragraph between the list and the foot.
    EXPECT_NE(german.find("Name und Version zeigen und beenden\n\nMehr \xc3\xbc"
                          "ber ihn.\n\nWas das Programm"),
              std::string::npos)
        << german;
    // Without options of the program only the platform's own, at their usual column.
    const std::string own = screen::sdl::usage_text({});
    EXPECT_EQ(own.find("--practice"), std::string::npos);
    // The column is narrower than above, as the long name no longer widens it.
    EXPECT_NE(own.find("\n  --version         Name und Version"), std::string::npos) << own;
}

}  // namespace
