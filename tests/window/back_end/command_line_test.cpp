/*
 * Checks the parsing of the program's arguments and the German and usage texts that go with it.
 * Argument lists pass through one helper that builds a C-style argument array, and a table pairs
 * each list with the expected result. The texts are checked by fragments and shape, so other
 * wording can change freely.
 */
#include "screen/sdl/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using screen::sdl::CommandLine;
using Action = CommandLine::Action;

CommandLine read(std::vector<std::string> arguments) {
    // The program name takes slot 0. The other pointers borrow from the by-value parameter, which
    // lives until the call returns.
    std::vector<const char*> argv{"kvr-trainer"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    return screen::sdl::read_command_line(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, ChoosesWhatTheProgramDoes) {
    // An empty refused text doesn't mean acceptance: the {""} row is refused with exactly that
    // text, so only the action tells them apart.
    const struct {
        std::vector<std::string> arguments;
        Action action;
        bool windowed;
        std::string refused;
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
        {{"-"}, Action::refuse, false, "-"},
        {{"--"}, Action::refuse, false, "--"},
    };
    for (const auto& c : cases) {
        std::string shown;
        // Brackets keep an empty argument visible in the trace, as " []".
        for (const std::string& argument : c.arguments) shown += " [" + argument + "]";
        SCOPED_TRACE(shown);
        const CommandLine line = read(c.arguments);
        EXPECT_EQ(line.action, c.action);
        if (c.action != Action::refuse) {
            EXPECT_EQ(line.windowed, c.windowed);
        }
        EXPECT_EQ(line.refused, c.refused);
    }
}

TEST(CommandLine, RefusalIsOneGermanLineNamingTheArgumentAndPointingToHelp) {
    for (const std::string argument : {"--fenster", "hallo"}) {
        const std::string text = screen::sdl::refusal_text(argument);
        // The first newline must also be the last character. Empty text would pass here, since
        // both sides wrap to npos, but fails the searches below.
        EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
        EXPECT_NE(text.find("\xe2\x80\x9e" + argument + "\xe2\x80\x9c"), std::string::npos) << text;
        EXPECT_NE(text.find("kvr-trainer --help"), std::string::npos) << text;
    }
    EXPECT_NE(screen::sdl::refusal_text("--fenster").find("unbekannte Option"), std::string::npos);
    EXPECT_NE(screen::sdl::refusal_text("hallo").find("unerwartetes Argument"), std::string::npos);
}

TEST(CommandLine, UsageNamesEveryOption) {
    const std::string usage = screen::sdl::usage_text();
    // Searching backwards from position 0 can match only at the very start.
    EXPECT_EQ(usage.rfind("Aufruf: kvr-trainer", 0), 0u);
    for (const char* option : {"--window", "--help", "--version"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
