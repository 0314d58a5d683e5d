// The real program as users get it, in a virtual X server: what it shows and how it ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include "tests/window/harness/samples.h"
#include "tests/window/harness/trainer_window.h"

namespace {

using namespace window_testing;

constexpr int screen_width = 1600;
constexpr int screen_height = 900;
constexpr double picture_timeout = 10;
constexpr double exit_timeout = 5;

class TitleScreen : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.ok()) << "no virtual X server"; }

    XServer server{screen_width, screen_height};
    const testing_support::Image title = scripted_title_screen();
};

TEST_F(TitleScreen, ShowsFullScreenWhatTheProgramDraws) {
    TrainerWindow trainer(server, {KVR_TRAINER_BINARY});
    ASSERT_TRUE(trainer.window());
    const auto where = trainer.geometry();
    ASSERT_TRUE(where);
    EXPECT_EQ(where->width, screen_width);
    EXPECT_EQ(where->height, screen_height);
    EXPECT_EQ(trainer.wait_for_picture(title, picture_timeout, "window_title_fullscreen.png"), "");
}

// Waits until the window manager shows the window full screen, or not.
bool wait_for_fullscreen(XServer& server, const std::string& window, bool fullscreen) {
    const double until = now_seconds() + picture_timeout;
    while (server.is_fullscreen(window) != fullscreen) {
        if (now_seconds() >= until) return false;
        sleep_seconds(0.05);
    }
    return true;
}

TEST_F(TitleScreen, AltEnterAndF11ToggleAWindowWithTheSamePicture) {
    TrainerWindow trainer(server, {KVR_TRAINER_BINARY});
    ASSERT_TRUE(trainer.window());
    ASSERT_EQ(trainer.wait_for_picture(title, picture_timeout), "");
    ASSERT_TRUE(server.is_fullscreen(*trainer.window()));
    // The small window manager keeps every window as large as the screen, so the window is
    // told apart from full screen by its state alone.
    ASSERT_TRUE(server.send_keys(*trainer.window(), {"alt+Return"}));
    ASSERT_TRUE(wait_for_fullscreen(server, *trainer.window(), false));
    EXPECT_EQ(trainer.wait_for_picture(title, picture_timeout, "window_title_windowed.png"), "");
    ASSERT_TRUE(server.send_keys(*trainer.window(), {"F11"}));
    ASSERT_TRUE(wait_for_fullscreen(server, *trainer.window(), true));
    EXPECT_EQ(trainer.wait_for_picture(title, picture_timeout), "");
}

// Typed ahead, the keys wait for the prompts that take them: space leaves the title, o
// answers the silhouette question, Escape at the next continue prompt asks whether to quit
// and j confirms.
TEST_F(TitleScreen, KeysTypedAheadRunToTheQuitPromptAndEndTheProgram) {
    TrainerWindow trainer(server, {KVR_TRAINER_BINARY});
    ASSERT_TRUE(trainer.window());
    ASSERT_EQ(trainer.wait_for_picture(title, picture_timeout), "");
    ASSERT_TRUE(server.send_keys(*trainer.window(), {"space", "o", "Escape", "j"}));
    // The first turn pauses for a few seconds before its continue prompt.
    EXPECT_TRUE(ended_cleanly(trainer, server, exit_timeout + 10));
}

TEST_F(TitleScreen, EndsCleanlyOnSigtermOrCloseAtTheContinuePrompt) {
    for (const bool close_button : {false, true}) {
        SCOPED_TRACE(close_button ? "close button" : "SIGTERM");
        TrainerWindow trainer(server, {KVR_TRAINER_BINARY});
        ASSERT_TRUE(trainer.window());
        ASSERT_EQ(trainer.wait_for_picture(title, picture_timeout), "");
        if (close_button) {
            ASSERT_TRUE(server.request_close(*trainer.window()));
        } else {
            trainer.process().signal(SIGTERM);
        }
        EXPECT_TRUE(ended_cleanly(trainer, server, exit_timeout));
    }
}

TEST_F(TitleScreen, ContinuePromptSoundsTheBellOnce) {
    const std::string capture = "/tmp/kvr-window-title-" + std::to_string(getpid()) + ".raw";
    {
        TrainerWindow trainer(server, {KVR_TRAINER_BINARY},
                              {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", capture}});
        ASSERT_TRUE(trainer.window());
        ASSERT_EQ(trainer.wait_for_picture(title, picture_timeout), "");
        sleep_seconds(0.5);  // the disk driver writes in real time
        trainer.process().signal(SIGTERM);
        ASSERT_TRUE(trainer.process().wait_for_exit(exit_timeout));
    }
    const auto samples = read_samples(capture);
    unlink(capture.c_str());
    const auto runs = sound_runs(samples, 480);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR(runs[0].frequency, 800, 10);
    EXPECT_NEAR(static_cast<double>(runs[0].length) / capture_rate, 0.1, 0.001);
}

TEST(NoDisplay, SaysSoInOneLineAndFails) {
    for (const std::optional<std::string>& display :
         {std::optional<std::string>{}, std::optional<std::string>{":987"}}) {
        SCOPED_TRACE(display.value_or("unset"));
        const std::string err = "/tmp/kvr-window-nodisplay-" + std::to_string(getpid());
        std::map<std::string, std::optional<std::string>> environment{
            {"DISPLAY", display}, {"WAYLAND_DISPLAY", std::nullopt}};
        without_leak_check(environment);
        Process trainer({KVR_TRAINER_BINARY}, {environment, "", err});
        const auto status = trainer.wait_for_exit(exit_timeout);
        const std::string message = read_file(err);
        unlink(err.c_str());
        ASSERT_TRUE(status);
        EXPECT_TRUE(status->exited);
        EXPECT_NE(status->code, 0);
        ASSERT_FALSE(message.empty());
        EXPECT_EQ(message.find('\n'), message.size() - 1) << message;
    }
}

}  // namespace
