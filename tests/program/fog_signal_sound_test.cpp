// The fog signals of the answer list as they sound: the pattern of each, the samples the
// speakers make of it (written as WAV files beside the tests, to listen to), and what the
// program hands the device.
#include "trainer/fog_signal_sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "screen/scripted/scripted_device.h"
#include "screen/signal_instruments.h"
#include "screen/tone_generator.h"
#include "tests/support/run.h"
#include "tests/support/sound_envelope.h"
#include "trainer/catalogue.h"

namespace {

using screen::SignalStep;
using screen::ToneGenerator;
using Kind = SignalStep::Kind;
using testing_support::SoundSpan;
using trainer::VesselLength;

std::string seconds_text(double seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%gs", seconds);
    return text;
}

// The steps as a listener names them: blasts and gaps with their lengths, strokes a second
// or so apart counted, strokes in quick succession as ringing of a length.
std::string pattern(std::span<const SignalStep> steps) {
    std::string text;
    for (size_t i = 0; i < steps.size();) {
        const SignalStep& step = steps[i];
        if (!text.empty()) text += ", ";
        if (step.kind == Kind::whistle || step.kind == Kind::gap) {
            text += (step.kind == Kind::whistle ? "blast " : "gap ") + seconds_text(step.seconds);
            ++i;
            continue;
        }
        size_t run = i;
        double total = 0;
        while (run < steps.size() && steps[run].kind == step.kind &&
               steps[run].seconds == step.seconds) {
            total += steps[run++].seconds;
        }
        text += step.kind == Kind::bell ? "bell " : "gong ";
        text += step.seconds < 0.5 ? "rung " + seconds_text(total) : "x" + std::to_string(run - i);
        i = run;
    }
    return text;
}

TEST(FogSignalSound, EachSignalIsThePatternItsNameSays) {
    const char* const expected[5] = {
        "",
        "blast 4s, gap 3s, blast 4s, gap 2s, blast 4s",
        "blast 4s, gap 1s, blast 1s, gap 1s, blast 1s",
        "bell rung 5s, gong rung 5s, gap 1.5s",
        "bell x3, bell rung 5s, gap 0.8s, bell x3, gong rung 5s, gap 1.5s",
    };
    // A vessel under 100 m rings the bell without the gong; the whistle signals are the same.
    const char* const shorter[5] = {
        "",
        expected[1],
        expected[2],
        "bell rung 5s, gap 1.5s",
        "bell x3, bell rung 5s, gap 0.8s, bell x3, gap 1.5s",
    };
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(pattern(trainer::fog_signal_steps(n)), expected[n]) << n;
        EXPECT_EQ(pattern(trainer::fog_signal_steps(n, VesselLength::under_100_m)), shorter[n])
            << n;
        for (const SignalStep& step : trainer::fog_signal_steps(n)) {
            // Rung rapidly: at least four strokes a second.
            if (step.kind != Kind::whistle && step.kind != Kind::gap && step.seconds < 0.5) {
                EXPECT_LE(step.seconds, 0.25) << n;
            }
        }
    }
    for (int n : {0, 5, -1}) EXPECT_TRUE(trainer::fog_signal_steps(n).empty()) << n;
}

// Each scenario's vessel gives the signal of its answer, the gong after the bell only where
// she is 100 m or more: the anchored and the aground vessel drawn large, not the small pilot
// vessel at anchor (whose answer is the same "bell [+gong]").
TEST(FogSignalSound, EachScenarioSoundsItsAnswerWithTheGongOnlyWhereSheIsLong) {
    for (int scenario = 1; scenario <= trainer::scenario_count; ++scenario) {
        const int answer = static_cast<int>(
            trainer::scenario_row(static_cast<float>(scenario)).answers.fog_signal);
        const bool long_vessel = scenario == 15 || scenario == 16;
        const auto expected = trainer::fog_signal_steps(
            answer, long_vessel ? VesselLength::of_100_m_or_more : VesselLength::under_100_m);
        EXPECT_EQ(pattern(trainer::scenario_fog_signal_steps(scenario)), pattern(expected))
            << scenario;
    }
    EXPECT_EQ(pattern(trainer::scenario_fog_signal_steps(18)), "bell rung 5s, gap 1.5s");
    for (int n : {0, 19, -1}) EXPECT_TRUE(trainer::scenario_fog_signal_steps(n).empty()) << n;
}

TEST(FogSignalSound, PitchesAreAWhistlesAndClearOfTheMarkingTones) {
    std::vector<int> whistle, bell, gong;
    for (int n = 1; n <= 4; ++n) {
        for (const SignalStep& step : trainer::fog_signal_steps(n)) {
            if (step.kind == Kind::whistle) whistle.push_back(step.frequency);
            if (step.kind == Kind::bell) bell.push_back(step.frequency);
            if (step.kind == Kind::gong) gong.push_back(step.frequency);
        }
    }
    for (int f : whistle) {
        // Most vessels' whistles lie in 130-700 Hz; the right and wrong tones are 900 and 165 Hz.
        EXPECT_GE(f, 200);
        EXPECT_LE(f, 700);
        EXPECT_GT(std::abs(f - 165) * 5, 165);
        EXPECT_GT(std::abs(f - 900) * 5, 900);
    }
    // The bell high, the gong low: more than an octave apart.
    for (int b : bell) {
        for (int g : gong) EXPECT_GT(b, 2 * g);
    }
}

TEST(FogSignalSound, TheProgramHandsTheStepsToTheDevice) {
    for (int n : {0, 1, 2, 15, 16, 18, 19}) {
        screen::ScriptedDevice device;
        testing_support::run_on(device, [n] { trainer::sound_scenario_fog_signal(n); });
        const auto steps = trainer::scenario_fog_signal_steps(n);
        if (steps.empty()) {
            EXPECT_TRUE(device.signals().empty()) << n;
            continue;
        }
        ASSERT_EQ(device.signals().size(), 1u) << n;
        const auto& recorded = device.signals()[0].steps;
        ASSERT_EQ(recorded.size(), steps.size()) << n;
        for (size_t i = 0; i < steps.size(); ++i) {
            EXPECT_EQ(recorded[i].kind, steps[i].kind);
            EXPECT_EQ(recorded[i].seconds, steps[i].seconds);
            EXPECT_EQ(recorded[i].frequency, steps[i].frequency);
        }
    }
}

// --- What the speakers make of each signal ---

constexpr int rate = testing_support::envelope_rate;

std::vector<int16_t> rendered_steps(std::span<const SignalStep> steps, double after_seconds) {
    ToneGenerator generator(rate);
    generator.play_signal(steps);
    std::vector<int16_t> samples(static_cast<size_t>(
        screen::SignalGenerator::sample_count(steps, rate) + std::llround(after_seconds * rate)));
    generator.render(samples.data(), samples.size());
    EXPECT_TRUE(generator.silent());
    return samples;
}

std::vector<int16_t> rendered(int signal_number, double after_seconds) {
    return rendered_steps(trainer::fog_signal_steps(signal_number), after_seconds);
}

void write_wav(const std::string& path, const std::vector<int16_t>& samples) {
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr) << path;
    const auto put32 = [file](uint32_t v) {
        const unsigned char b[4] = {
            static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
            static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
        std::fwrite(b, 1, 4, file);
    };
    const auto put16 = [file](uint16_t v) {
        const unsigned char b[2] = {static_cast<unsigned char>(v),
                                    static_cast<unsigned char>(v >> 8)};
        std::fwrite(b, 1, 2, file);
    };
    const auto bytes = static_cast<uint32_t>(samples.size() * 2);
    std::fwrite("RIFF", 1, 4, file);
    put32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, file);
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(rate);
    put32(rate * 2);
    put16(2);
    put16(16);
    std::fwrite("data", 1, 4, file);
    put32(bytes);
    for (int16_t s : samples) put16(static_cast<uint16_t>(s));
    std::fclose(file);
}

TEST(FogSignalSound, RenderedSignalsHaveTheirBlastsStrokesAndSoftEnds) {
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        const auto steps = trainer::fog_signal_steps(n);
        const auto samples = rendered(n, 0.5);
        write_wav("fog_signal_" + std::to_string(n) + ".wav", samples);
        const auto peaks = testing_support::window_peaks(samples);
        const size_t end = static_cast<size_t>(screen::SignalGenerator::sample_count(steps, rate));
        // Silent after its time, and softly there: the last window far below the loudest.
        for (size_t i = end; i < samples.size(); ++i) ASSERT_EQ(samples[i], 0) << i;
        const int loudest = *std::max_element(peaks.begin(), peaks.end());
        EXPECT_LT(peaks[end / testing_support::envelope_window - 1], loudest / 4);
        std::printf("signal %d: %.2f s, peak %d", n, end / double(rate), loudest);

        std::vector<SoundSpan> expected_blasts;
        std::vector<double> expected_strokes;
        double t = 0;
        for (const SignalStep& step : steps) {
            if (step.kind == Kind::whistle) expected_blasts.push_back({t, step.seconds});
            if (step.kind == Kind::bell || step.kind == Kind::gong) expected_strokes.push_back(t);
            t += step.seconds;
        }
        if (!expected_blasts.empty()) {
            // Each blast where its step is, to within its 20 ms fades.
            const auto blasts =
                testing_support::spans_above(peaks, screen::instruments::whistle_amplitude / 10);
            ASSERT_EQ(blasts.size(), expected_blasts.size());
            std::printf(", blasts");
            for (size_t b = 0; b < blasts.size(); ++b) {
                EXPECT_NEAR(blasts[b].start, expected_blasts[b].start, 0.01);
                EXPECT_NEAR(blasts[b].length, expected_blasts[b].length, 0.02);
                std::printf(" %.3f s at %.3f", blasts[b].length, blasts[b].start);
            }
        }
        if (!expected_strokes.empty()) {
            // Every stroke heard where it is struck, and nowhere else.
            const auto levels = testing_support::window_loudness(samples);
            const auto heard = testing_support::onsets(levels);
            ASSERT_EQ(heard.size(), expected_strokes.size());
            for (size_t k = 0; k < heard.size(); ++k) {
                EXPECT_NEAR(heard[k], expected_strokes[k], 0.006) << k;
            }
            // After the last stroke the ring dies away: the time until it is down by e.
            const size_t last = static_cast<size_t>(expected_strokes.back() * 200) + 1;
            size_t w = last;
            while (w < levels.size() && levels[w] * std::exp(1.0) > levels[last]) ++w;
            std::printf(", %zu strokes, last rings down by e in %.2f s", heard.size(),
                        (w - last) / 200.0);
        }
        std::printf("\n");
    }
}

// What a listener hears of the two vessels at anchor whose answer is "bell [+gong]": the long
// one rings the bell 5 s and then the gong, the small pilot vessel the bell alone and then
// nothing.
TEST(FogSignalSound, AtAnchorTheSmallPilotVesselIsHeardWithoutTheGong) {
    for (const int scenario : {15, 18}) {
        SCOPED_TRACE(scenario);
        const auto samples = rendered_steps(trainer::scenario_fog_signal_steps(scenario), 0.5);
        const auto heard = testing_support::onsets(testing_support::window_loudness(samples));
        const auto after_the_bell =
            std::count_if(heard.begin(), heard.end(), [](double t) { return t >= 5.0; });
        const auto during_the_bell = static_cast<long>(heard.size()) - after_the_bell;
        std::printf("scenario %d: %ld strokes in the first 5 s, %ld after\n", scenario,
                    static_cast<long>(during_the_bell), static_cast<long>(after_the_bell));
        EXPECT_EQ(during_the_bell, 25);
        EXPECT_EQ(after_the_bell, scenario == 15 ? 20 : 0);
    }
}

}  // namespace
