// The X server dies under the running program: at a key wait, in a pause, during a tone.
// Every time the program ends at once with exit code 1 and one line on stderr; it neither
// hangs nor spins on the dead connection.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>

#include "tests/window/harness/scenario_pictures.h"
#include "tests/window/harness/turn_screens.h"

namespace {

using namespace window_testing;

constexpr double exit_timeout = 2;
constexpr int trials = 3;

enum class Moment { title, intro_pause, wrong_answer_tone, wrong_answer_pause };

struct LossCase {
    const char* name;
    Moment moment;
};

void PrintTo(const LossCase& c, std::ostream* out) { *out << c.name; }

class DisplayLoss : public ::testing::TestWithParam<LossCase> {};

// Brings the program to the moment and returns once it is there.
void reach(XServer& server, TrainerWindow& trainer, Moment moment) {
    await_screen(trainer, at_continue_prompt, "the title");
    if (moment == Moment::title) return;
    press(server, trainer, " ");
    // The wipe of the intro picture and the hint lines: a run of short pauses.
    if (moment == Moment::intro_pause) return;
    await_screen(trainer, at_silhouette_question, "the silhouette question");
    press(server, trainer, "o");
    const ScreenReading shown = await_screen(
        trainer,
        [](const ScreenReading& s) { return at_continue_prompt(s) && scenario_in(s.picture()); },
        "the first picture");
    const int right = right_answers(scenario_in(shown.picture())->scenario).vessel - '0';
    press(server, trainer, " ");
    await_screen(trainer, at_new_vessel_question, "the vessel question");
    press(server, trainer, std::string(1, static_cast<char>('0' + (right + 1) % 10)));
    // The low tone lasts about a third of a second, the red mark three quarters.
    sleep_seconds(moment == Moment::wrong_answer_tone ? 0.05 : 0.5);
}

TEST_P(DisplayLoss, EndsAtOnceWithExitCodeOne) {
    const LossCase c = GetParam();
    const std::string capture =
        "/tmp/kvr-window-loss-" + std::to_string(getpid()) + "-" + c.name + ".raw";
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial + 1));
        XServer server(1024, 768);
        ASSERT_TRUE(server.ok());
        TrainerWindow trainer(server, {KVR_TRAINER_BINARY},
                              {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", capture}});
        ASSERT_TRUE(trainer.window());
        reach(server, trainer, c.moment);
        // What was said before (the disk driver announces itself) is not the program's.
        const size_t said_before = trainer.error_output().size();
        const double killed = now_seconds();
        server.signal_server(SIGKILL);
        const auto status = trainer.process().wait_for_exit(exit_timeout);
        ASSERT_TRUE(status) << "still running " << exit_timeout << " s after the server died";
        EXPECT_TRUE(status->exited) << "ended by signal " << status->code;
        EXPECT_EQ(status->code, 1);
        const std::string error = trainer.error_output().substr(said_before);
        EXPECT_NE(error.find("Bildschirm"), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), error.size() - 1) << "one line: " << error;
        std::printf("%s: ended %.0f ms after the server died\n", c.name,
                    (now_seconds() - killed) * 1000);
    }
    unlink(capture.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Moments, DisplayLoss,
    ::testing::Values(LossCase{"at_title", Moment::title},
                      LossCase{"in_intro_pause", Moment::intro_pause},
                      LossCase{"during_wrong_answer_tone", Moment::wrong_answer_tone},
                      LossCase{"in_wrong_answer_pause", Moment::wrong_answer_pause}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
