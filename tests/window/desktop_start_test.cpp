// The program as a desktop starts it: its options, its window and the window's icon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/window/harness/trainer_window.h"
#include "tests/window/harness/window_icon.h"

namespace {

using namespace window_testing;

// Both limits are in seconds, and both are upper bounds: a wait ends as soon as the picture or the
// exit comes.
constexpr double picture_timeout = 10;
constexpr double exit_timeout = 5;

// Each case runs the real program to its end and checks the exit code and both output streams.
// With code 0 the answer goes to stdout and stderr stays empty; with code 2 it is the other way
// round.
TEST(DesktopStart, OptionsAreAnsweredWithoutADisplay) {
    const struct {
        std::vector<std::string> arguments;
        int code;
        std::string out_has;  // "" for no output at all
        // Looked for only when the code is not 0; a case with code 0 must leave stderr empty.
        std::string error_has;
    } cases[] = {
        {{"--help"}, 0, "  --window ", ""},
        {{"--version"}, 0, "kvr-trainer 1.0.0\n", ""},
        {{"--window", "--help"}, 0, "Aufruf: kvr-trainer", ""},
        {{"--fenster"}, 2, "", "unbekannte Option \xe2\x80\x9e--fenster\xe2\x80\x9c"},
        {{"--lang=en", "--help"}, 0, "Usage: kvr-trainer", ""},
        {{"--lang=en", "--window", "--fenster"}, 2, "", "unknown option \xe2\x80\x98--fenster"},
        {{"--lang=fr"}, 2, "", "unbekannte Option \xe2\x80\x9e--lang=fr"},
        // The program's own options take no value and no short form.
        {{"--practice", "--reset-progress=1"},
         2,
         "",
         "unbekannte Option \xe2\x80\x9e--reset-progress=1\xe2\x80\x9c"},
        {{"--window", "bild.png"},
         2,
         "",
         "unerwartetes Argument \xe2\x80\x9e"
         "bild.png"},
    };
    // The cases run one after another and share these two files, so each reads them only once its
    // own process has ended.
    const std::string out_path = ::testing::TempDir() + "options.out";
    const std::string error_path = ::testing::TempDir() + "options.err";
    for (const auto& c : cases) {
        std::vector<std::string> argv{KVR_TRAINER_BINARY};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        // Only the last argument is shown on a failure, so the three cases ending in --help carry
        // the same trace.
        SCOPED_TRACE(argv.back());
        std::map<std::string, std::optional<std::string>> environment{
            {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};
        // Changes the map in place, so it has to come before the process is given the environment.
        without_leak_check(environment);
        Process program(argv, {environment, out_path, error_path});
        const auto status = program.wait_for_exit(exit_timeout);
        ASSERT_TRUE(status);
        // After a death by signal the code holds the signal's number, so without this check signal
        // 2 would pass for exit code 2.
        EXPECT_TRUE(status->exited);
        EXPECT_EQ(status->code, c.code);
        const std::string out = read_file(out_path), error = read_file(error_path);
        if (c.code == 0) {
            EXPECT_NE(out.find(c.out_has), std::string::npos) << out;
            EXPECT_EQ(error, "");
        } else {
            EXPECT_EQ(out, "");
            // The first line break must also be the last character: "ab\n" gives 2 and 2, "a\nb\n"
            // gives 1 and 3. Empty output passes here, as npos equals 0 - 1 in size_t, but the
            // searches below refuse it.
            EXPECT_EQ(error.find('\n'), error.size() - 1) << "one line: " << error;
            EXPECT_NE(error.find(c.error_has), std::string::npos) << error;
            EXPECT_NE(error.find("kvr-trainer --help"), std::string::npos) << error;
        }
    }
}

TEST(DesktopStart, WindowOptionStartsInAWindowThatCarriesTheDesktopIcon) {
    XServer server(1600, 900);
    ASSERT_TRUE(server.ok());
    TrainerWindow trainer(server, {KVR_TRAINER_BINARY, "--window"});
    ASSERT_TRUE(trainer.window());
    // An empty result means the title screen came in time. Waiting for it first lets the checks
    // below look at a window that is already up and drawn.
    EXPECT_EQ(trainer.wait_for_picture(scripted_title_screen(), picture_timeout), "");
    EXPECT_FALSE(server.is_fullscreen(*trainer.window()));

    testing_support::Image desktop_icon;
    ASSERT_TRUE(testing_support::read_png(KVR_DESKTOP_ICON_64, desktop_icon));
    const testing_support::Image icon = window_icon(server.display(), *trainer.window());
    // The size is checked apart from the pixels, because an icon of 32 by 128 would hold just as
    // many.
    EXPECT_EQ(icon.width, 64);
    EXPECT_EQ(icon.height, 64);
    EXPECT_TRUE(icon.pixels == desktop_icon.pixels) << "the window's icon is not the desktop's";
}

// Set but empty, as `SDL_VIDEODRIVER= kvr-trainer` leaves it, the variable names no driver:
// without a display the program says so, as it does without the variable, instead of running
// unseen on a stand-in.
TEST(DesktopStart, AnEmptyVideoDriverVariableCountsAsUnset) {
    const std::string error_path = ::testing::TempDir() + "empty_driver.err";
    std::map<std::string, std::optional<std::string>> environment{
        {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", ""}};
    without_leak_check(environment);
    Process program({KVR_TRAINER_BINARY}, {environment, "", error_path});
    const auto status = program.wait_for_exit(exit_timeout);
    ASSERT_TRUE(status) << "still running without a display";
    EXPECT_TRUE(status->exited);
    // A missing display ends with 1, which keeps it apart from the 2 of a refused option.
    EXPECT_EQ(status->code, 1);
    const std::string error = read_file(error_path);
    EXPECT_EQ(error.find('\n'), error.size() - 1) << "one line: " << error;
}

// The window's title and the line about a missing display speak the edition's language.
TEST(DesktopStart, EachEditionNamesItsWindowAndItsMissingDisplay) {
    const struct {
        std::vector<std::string> arguments;
        std::string title;
        std::string no_display;
    } editions[] = {
        {{}, "Lichter und Signale / KVR", "kvr-trainer: Kein Bildschirm"},
        {{"--lang=en"}, "Lights & Signals / COLREG", "kvr-trainer: No display"},
    };
    XServer server(1024, 768);
    ASSERT_TRUE(server.ok());
    for (const auto& e : editions) {
        std::vector<std::string> argv{KVR_TRAINER_BINARY, "--window"};
        argv.insert(argv.end(), e.arguments.begin(), e.arguments.end());
        SCOPED_TRACE(e.title);
        {
            // The inner block closes this trainer before the run without a display starts, and
            // before the next edition opens its window on the same server.
            TrainerWindow trainer(server, argv);
            ASSERT_TRUE(trainer.window());
            const auto name = run_command({"xdotool", "getwindowname", *trainer.window()},
                                          {{"DISPLAY", server.display()}}, 5);
            ASSERT_TRUE(name);
            EXPECT_EQ(*name, e.title + "\n");
        }
        const std::string error_path = ::testing::TempDir() + "no_display.err";
        // The server is still running here; the program misses it only because its environment
        // names no display.
        std::map<std::string, std::optional<std::string>> environment{
            {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};
        without_leak_check(environment);
        Process program(argv, {environment, "", error_path});
        const auto status = program.wait_for_exit(exit_timeout);
        ASSERT_TRUE(status);
        EXPECT_EQ(status->code, 1);
        // rfind from position 0 can match only at the very start, so the line has to begin with
        // the expected words; what follows them is left open.
        EXPECT_EQ(read_file(error_path).rfind(e.no_display, 0), 0u) << read_file(error_path);
    }
}

}  // namespace
