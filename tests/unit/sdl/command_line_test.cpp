#include "screen/sdl/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using screen::sdl::CommandLine;
using Action = CommandLine::Action;
using screen::Edition;

CommandLine read(std::vector<std::string> arguments) {
    std::vector<const char*> argv{"kvr-trainer"};
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    return screen::sdl::read_command_line(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLine, ChoosesWhatTheProgramDoes) {
    const struct {
        std::vector<std::string> arguments;
        Action action;
        bool windowed;
        std::string refused;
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
        std::string shown;
        for (const std::string& argument : c.arguments) shown += " [" + argument + "]";
        SCOPED_TRACE(shown);
        const CommandLine line = read(c.arguments);
        EXPECT_EQ(line.action, c.action);
        if (c.action != Action::refuse) {
            EXPECT_EQ(line.windowed, c.windowed);
        }
        EXPECT_EQ(line.refused, c.refused);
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
        EXPECT_EQ(line.start.practice, c.practice);
        EXPECT_EQ(line.start.reset_progress, c.reset);
    }
    EXPECT_EQ(read({"--practise"}).action, Action::refuse);
    EXPECT_EQ(read({"--reset"}).action, Action::refuse);
}

TEST(CommandLine, RefusalIsOneGermanLineNamingTheArgumentAndPointingToHelp) {
    for (const std::string argument : {"--fenster", "hallo"}) {
        const std::string text = screen::sdl::refusal_text(argument);
        EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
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
        const std::string usage = screen::sdl::usage_text(edition);
        EXPECT_EQ(usage.rfind(first_line, 0), 0u);
        for (const char* option : {"--window", "--lang=en", "--lang=de", "--practice",
                                   "--reset-progress", "--help", "--version"})
            EXPECT_NE(usage.find(option), std::string::npos) << option;
        for (size_t start = 0; start < usage.size();) {
            const size_t end = usage.find('\n', start);
            ASSERT_NE(end, std::string::npos) << "every line ends in a line end";
            EXPECT_LE(end - start, 80u) << usage.substr(start, end - start);
            start = end + 1;
        }
    }
    // Not a byte outside ASCII in the English help: no German quote or umlaut.
    for (unsigned char c : screen::sdl::usage_text(Edition::english)) EXPECT_LT(c, 0x80);
}

}  // namespace
