// Practice mode in the real window sounds the turn's fog signal from the desktop's speaker at
// the next-vessel bar, captured through the disk audio driver, until the space bar ends it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <span>
#include <thread>
#include <vector>

#include "screen/signal_instruments.h"
#include "screen/tone_generator.h"
#include "tests/support/right_answers.h"
#include "tests/support/sound_envelope.h"
#include "tests/window/harness/samples.h"
#include "tests/window/harness/turn_screens.h"
#include "trainer/fog_signal_sound.h"

namespace {

using namespace window_testing;
namespace fs = std::filesystem;
using screen::SignalStep;
using screen::ToneGenerator;

double crossings_per_second(std::span<const int16_t> s) {
    int changes = 0;
    for (size_t i = 1; i < s.size(); ++i) {
        if ((s[i] > 0) != (s[i - 1] > 0)) ++changes;
    }
    return changes / 2.0 / (static_cast<double>(s.size()) / capture_rate);
}

TEST(FogSignalWindow, TheTurnsSignalSoundsAtTheNextVesselBarUntilTheSpaceBar) {
    char pattern[] = "/tmp/kvr-fog-window-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path state_home = pattern;
    XServer server(1024, 768);
    ASSERT_TRUE(server.ok());
    PipeCapture capture;
    int scenario = 0;
    int number = 0;  // of the fog signal
    {
        TrainerWindow trainer(server, {KVR_TRAINER_BINARY, "--practice"},
                              {{"XDG_STATE_HOME", state_home.string()},
                               {"SDL_AUDIODRIVER", "disk"},
                               {"SDL_DISKAUDIOFILE", capture.path()}});
        ASSERT_TRUE(trainer.window());
        const auto press = [&](std::string_view keys) {
            EXPECT_TRUE(window_testing::press(server, trainer, keys)) << keys;
        };
        scenario = show_first_picture(server, trainer);
        ASSERT_GT(scenario, 0);
        press(" ");
        number = testing_support::right_answers(scenario).fog_signal - '0';
        for (const auto& [shown, key] : right_answer_steps(scenario)) {
            await_screen(trainer, shown, "the question for " + key);
            press(key);
        }
        await_screen(trainer, at_next_vessel_prompt, "the next-vessel bar");
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        press(" ");
        await_screen(trainer, at_new_vessel_question, "the next turn");
        // Escape at a question ends the program at once.
        EXPECT_TRUE(server.send_keys(*trainer.window(), {"Escape"}));
        EXPECT_TRUE(ended_cleanly(trainer, server, 10));
    }
    fs::remove_all(state_home);

    // The signal is the longest stretch of sound, begun by the bar's bell.
    const auto recordings = capture.recordings();
    const std::vector<int16_t>* recording = nullptr;
    SoundRun longest;
    for (const auto& r : recordings) {
        for (const SoundRun& run : sound_runs(r, capture_rate / 100)) {
            if (run.length > longest.length) {
                longest = run;
                recording = &r;
            }
        }
    }
    ASSERT_NE(recording, nullptr);
    const auto bell_samples = static_cast<size_t>(ToneGenerator::bell_seconds * capture_rate);
    ASSERT_GT(longest.length, bell_samples);
    const std::span<const int16_t> run(recording->data() + longest.start, longest.length);
    EXPECT_NEAR(crossings_per_second(run.first(bell_samples)), ToneGenerator::bell_frequency, 10);
    const std::span<const int16_t> signal = run.subspan(bell_samples);
    const double seconds = static_cast<double>(signal.size()) / capture_rate;
    // Heard while the bar waited, and ended by the space bar before its first part was over.
    EXPECT_GT(seconds, 1.5);
    EXPECT_LT(seconds, 3.9);

    const std::span<const int16_t> opening =
        signal.first(std::min<size_t>(signal.size(), static_cast<size_t>(1.45 * capture_rate)));
    std::printf("scenario %d, fog signal %d: heard %.3f s", scenario, number, seconds);
    if (number <= 2) {
        // The prolonged blast: its pitch, and steady once faded in.
        const double pitch = crossings_per_second(opening.subspan(capture_rate / 10));
        const auto peaks = testing_support::window_peaks(opening.subspan(capture_rate / 20));
        const int weakest = *std::min_element(peaks.begin(), peaks.end());
        std::printf(", blast at %.1f Hz, weakest 5 ms peak %d\n", pitch, weakest);
        EXPECT_NEAR(pitch, 300, 3);
        EXPECT_GT(weakest, screen::instruments::whistle_amplitude * 9 / 10);
    } else {
        // The strokes where the signal's steps strike them.
        // Only strokes well inside the opening count on both sides: one struck just before
        // its end may or may not be heard as an onset, and summed steps land a hair either
        // side of a round time.
        constexpr double counted = 1.3;
        std::vector<double> struck;
        double t = 0;
        for (const SignalStep& step : trainer::fog_signal_steps(number)) {
            if (step.kind == SignalStep::Kind::bell && t < counted) struck.push_back(t);
            t += step.seconds;
        }
        auto heard = testing_support::onsets(testing_support::window_loudness(opening));
        std::erase_if(heard, [](double onset) { return onset >= counted + 0.05; });
        std::printf(", %zu strokes before %.2f s\n", heard.size(), counted);
        ASSERT_EQ(heard.size(), struck.size());
        for (size_t k = 0; k < heard.size(); ++k) EXPECT_NEAR(heard[k], struck[k], 0.006) << k;
    }
}

}  // namespace
