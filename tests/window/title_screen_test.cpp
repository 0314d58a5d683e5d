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

TEST_F(TitleScreen, AltEnterGivesAWindowWithTheSamePicture) {
    TrainerWindow trainer(server, {KVR_TRAINER_BINARY});
    ASSERT_TRUE(trainer.window());
    ASSERT_EQ(trainer.wait_for_picture(title, picture_timeout), "");
    ASSERT_TRUE(server.send_keys(*trainer.window(), {"alt+Return"}));
    const double until = now_seconds() + picture_timeout;
    auto where = trainer.geometry();
    while (where && where->width == screen_width && now_seconds() < until) {
        sleep_seconds(0.05);
        where = trainer.geometry();
    }
    ASSERT_TRUE(where);
    EXPECT_LT(where->width, screen_width);
    EXPECT_EQ(trainer.wait_for_picture(title, picture_timeout, "window_title_windowed.png"), "");
    // F11 brings full screen back.
    ASSERT_TRUE(server.send_keys(*trainer.window(), {"F11"}));
    const double back_until = now_seconds() + picture_timeout;
    while ((where = trainer.geometry()) && where->width != screen_width &&
           now_seconds() < back_until) {
        sleep_seconds(0.05);
    }
    ASSERT_TRUE(where);
    EXPECT_EQ(where->width, screen_width);
    EXPECT_EQ(trainer.wait_for_picture(title, picture_timeout), "");
}

TEST_F(TitleScreen, SpaceEscapeAndJEndTheProgram) {
    TrainerWindow trainer(server, {KVR_TRAINER_BINARY});
    ASSERT_TRUE(trainer.window());
    ASSERT_EQ(trainer.wait_for_picture(title, picture_timeout), "");
    ASSERT_TRUE(server.send_keys(*trainer.window(), {"space", "Escape", "j"}));
    const auto status = trainer.process().wait_for_exit(exit_timeout);
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 0);
    EXPECT_FALSE(server.window_exists(trainer_window_name));
    EXPECT_EQ(trainer.error_output(), "");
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
        const auto status = trainer.process().wait_for_exit(exit_timeout);
        ASSERT_TRUE(status);
        EXPECT_TRUE(status->exited);
        EXPECT_EQ(status->code, 0);
        EXPECT_FALSE(server.window_exists(trainer_window_name));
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
        Process trainer({KVR_TRAINER_BINARY},
                        {{{"DISPLAY", display}, {"WAYLAND_DISPLAY", std::nullopt}}, "", err});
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
