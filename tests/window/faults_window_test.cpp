// The real program when things around it fail or end it: no sound device, and the close
// button, Ctrl+C and SIGTERM at a key wait, in a pause and while a tone sounds.
#include <errno.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "tests/window/harness/samples.h"
#include "tests/window/harness/scenario_pictures.h"
#include "tests/window/harness/turn_screens.h"

namespace {

using namespace window_testing;

constexpr double exit_timeout = 5;

std::string capture_path(const std::string& what) {
    return "/tmp/kvr-window-faults-" + std::to_string(getpid()) + "-" + what + ".raw";
}

size_t samples_written(const std::string& path) {
    std::error_code error;
    const auto bytes = std::filesystem::file_size(path, error);
    return error ? 0 : static_cast<size_t>(bytes) / sizeof(int16_t);
}

struct FirstPicture {
    double seconds = 0;  // from the silhouette answer to the continue prompt under the picture
    std::optional<SeenScenario> seen;
    std::optional<ScreenReading> screen;
};

FirstPicture time_first_picture(XServer& server, TrainerWindow& trainer) {
    FirstPicture result;
    await_screen(trainer, at_continue_prompt, "the title");
    press(server, trainer, " ");
    await_screen(trainer, at_silhouette_question, "the silhouette question");
    press(server, trainer, "o");
    const double answered = now_seconds();
    result.screen = await_screen(
        trainer,
        [](const ScreenReading& s) { return at_continue_prompt(s) && scenario_in(s.picture()); },
        "the first picture");
    result.seconds = now_seconds() - answered;
    result.seen = scenario_in(result.screen->picture());
    return result;
}

// Without a sound device the turn keeps its pauses, and nothing about it shows.
TEST(NoSoundDevice, FirstTurnRunsSilentlyWithTheSameTiming) {
    XServer server(1024, 768);
    ASSERT_TRUE(server.ok());
    const std::string capture = capture_path("timing");
    std::map<std::string, double> seconds;
    // Each timing is the shorter of two runs: a screenshot on a machine with every core busy
    // may come a few tenths late, and such delays only ever add.
    for (const std::string driver : {"disk", "no-such-driver", "disk", "no-such-driver"}) {
        SCOPED_TRACE(driver);
        TrainerWindow trainer(server, {KVR_TRAINER_BINARY},
                              {{"SDL_AUDIODRIVER", driver}, {"SDL_DISKAUDIOFILE", capture}});
        ASSERT_TRUE(trainer.window());
        const FirstPicture first = time_first_picture(server, trainer);
        ASSERT_TRUE(first.seen);
        EXPECT_EQ(describe_difference(first.screen->picture(),
                                      scripted_first_turn(first.seen->scenario, 'o', "")),
                  "");
        // The disk driver announces itself; without a device nothing is said.
        if (driver != "disk") {
            EXPECT_EQ(trainer.error_output(), "");
        }
        seconds[driver] =
            seconds.contains(driver) ? std::min(seconds[driver], first.seconds) : first.seconds;
        // The half-second and one-second pauses around the picture.
        EXPECT_GE(first.seconds, 1.45);
    }
    unlink(capture.c_str());
    std::printf("silhouette answer to continue prompt: %.2f s with sound, %.2f s without\n",
                seconds["disk"], seconds["no-such-driver"]);
    EXPECT_LT(std::abs(seconds["disk"] - seconds["no-such-driver"]), 0.4)
        << seconds["disk"] << " s with sound, " << seconds["no-such-driver"] << " s without";
}

enum class Moment { key_wait, pause, tone };

struct EndCase {
    const char* name;
    int signal_number;  // 0: the close button
    Moment moment;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class EndingAt : public ::testing::TestWithParam<EndCase> {
protected:
    void SetUp() override { ASSERT_TRUE(server.ok()); }
    void TearDown() override { unlink(capture.c_str()); }

    XServer server{1024, 768};
    const std::string capture = capture_path(GetParam().name);
};

// Sound that reaches the speaker later than this after the end was asked for counts as left
// sounding: the program reacts at its next clock reading or key poll, and the speaker
// fades out over a few buffers of about 10 ms; with every core busy the reaction may come
// up to a tenth of a second late. A tone left sounding goes on far longer: the wrong answer's
// 0.44 s tone is ended a fifth of a second in.
constexpr double longest_sound_after_end = 0.15;

TEST_P(EndingAt, EndsCleanlyAndSilently) {
    const EndCase c = GetParam();
    TrainerWindow trainer(server, {KVR_TRAINER_BINARY},
                          {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", capture}});
    ASSERT_TRUE(trainer.window());
    await_screen(trainer, at_continue_prompt, "the title");
    if (c.moment == Moment::key_wait) {
        sleep_seconds(0.3);  // the prompt's bell is over
    } else {
        press(server, trainer, " ");
        await_screen(trainer, at_silhouette_question, "the silhouette question");
        press(server, trainer, "o");
    }
    if (c.moment == Moment::pause) {
        // The picture stands for a second before the continue prompt comes.
        await_screen(
            trainer,
            [](const ScreenReading& s) {
                return scenario_in(s.picture()) && !at_continue_prompt(s);
            },
            "the pause after the picture");
    }
    if (c.moment == Moment::tone) {
        const ScreenReading shown = await_screen(
            trainer,
            [](const ScreenReading& s) {
                return at_continue_prompt(s) && scenario_in(s.picture());
            },
            "the first picture");
        const int right = right_answers(scenario_in(shown.picture())->scenario).vessel - '0';
        press(server, trainer, " ");
        await_screen(trainer, at_new_vessel_question, "the vessel question");
        sleep_seconds(0.3);
        const size_t before = samples_written(capture);
        press(server, trainer, std::string(1, static_cast<char>('0' + (right + 1) % 10)));
        // The low tone of the wrong answer has sounded for a fifth of a second.
        const double until = now_seconds() + 5;
        std::optional<size_t> tone_start;
        while (!tone_start || samples_written(capture) < *tone_start + capture_rate / 5) {
            ASSERT_LT(now_seconds(), until) << "no tone after the wrong answer";
            if (!tone_start) {
                const auto fresh = read_samples(capture, before);
                const auto sound = std::find_if(fresh.begin(), fresh.end(),
                                                [](int16_t sample) { return sample != 0; });
                if (sound != fresh.end()) tone_start = before + (sound - fresh.begin());
            }
            sleep_seconds(0.002);
        }
    }
    const size_t at_end_request = samples_written(capture);
    const pid_t group = trainer.process().pid();
    if (c.signal_number == 0) {
        ASSERT_TRUE(server.request_close(*trainer.window()));
    } else {
        trainer.process().signal(c.signal_number);
    }
    EXPECT_TRUE(ended_cleanly(trainer, server, exit_timeout));
    // Nothing it started is left running.
    EXPECT_EQ(kill(-group, 0), -1);
    EXPECT_EQ(errno, ESRCH);

    const auto runs = sound_runs(read_samples(capture), 48);
    ASSERT_FALSE(runs.empty()) << "not even the title's bell";
    const SoundRun& last = runs.back();
    const double after_end =
        (static_cast<double>(last.start + last.length) - static_cast<double>(at_end_request)) /
        capture_rate;
    EXPECT_LT(after_end, longest_sound_after_end) << "sound went on after the end was asked for";
    if (c.moment == Moment::tone) {
        EXPECT_NEAR(last.frequency, 165, 5);
        EXPECT_LT(last.start, at_end_request);
        EXPECT_LT(static_cast<double>(last.length) / capture_rate, 0.4) << "the tone was not cut";
    }
    std::printf("%s: the last sound ends %.1f ms after the end was asked for\n", c.name,
                after_end * 1000);
}

// At the continue prompt SIGTERM and the close button are tested with the title screen.
INSTANTIATE_TEST_SUITE_P(Moments, EndingAt,
                         ::testing::Values(EndCase{"sigint_at_key_wait", SIGINT, Moment::key_wait},
                                           EndCase{"sigint_in_pause", SIGINT, Moment::pause},
                                           EndCase{"sigterm_in_pause", SIGTERM, Moment::pause},
                                           EndCase{"close_in_pause", 0, Moment::pause},
                                           EndCase{"sigint_in_tone", SIGINT, Moment::tone},
                                           EndCase{"sigterm_in_tone", SIGTERM, Moment::tone},
                                           EndCase{"close_in_tone", 0, Moment::tone}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
