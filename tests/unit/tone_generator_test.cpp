#include "screen/tone_generator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using screen::ToneGenerator;

constexpr int rate = 48000;

std::vector<int16_t> render(ToneGenerator& generator, size_t count) {
    std::vector<int16_t> out(count);
    generator.render(out.data(), out.size());
    return out;
}

// Index of the first and one past the last non-zero sample.
std::pair<size_t, size_t> audible_span(const std::vector<int16_t>& s, size_t from = 0) {
    size_t first = from;
    while (first < s.size() && s[first] == 0) ++first;
    size_t last = first;
    for (size_t i = first; i < s.size(); ++i) {
        if (s[i] != 0) last = i + 1;
    }
    return {first, last};
}

int sign_changes(const std::vector<int16_t>& s, size_t from, size_t to) {
    int changes = 0;
    for (size_t i = from + 1; i < to; ++i) {
        if ((s[i] > 0) != (s[i - 1] > 0)) ++changes;
    }
    return changes;
}

TEST(ToneGenerator, ToneHasExactLengthFrequencyAndSoftEdges) {
    struct Case {
        int frequency;
        double seconds;
    };
    // The trainer's two tones, with the lengths its tone rule gives.
    for (const Case c : {Case{900, 66 * 2048.0 / 1193182}, Case{165, 264 * 2048.0 / 1193182}}) {
        SCOPED_TRACE(c.frequency);
        ToneGenerator generator(rate);
        generator.start_tone(c.frequency, c.seconds);
        const auto samples = render(generator, rate);
        const auto [first, last] = audible_span(samples);
        EXPECT_EQ(first, 0u);
        EXPECT_EQ(last, static_cast<size_t>(std::llround(c.seconds * rate)));
        const double measured = sign_changes(samples, first, last) / 2.0 / c.seconds;
        EXPECT_NEAR(measured, c.frequency, 10);
        // Ramps: the first and last samples are quiet, the middle at full amplitude.
        EXPECT_LT(std::abs(samples[first]), ToneGenerator::amplitude / 10);
        EXPECT_LT(std::abs(samples[last - 1]), ToneGenerator::amplitude / 10);
        EXPECT_EQ(std::abs(samples[(first + last) / 2]), ToneGenerator::amplitude);
        EXPECT_TRUE(generator.idle());
    }
}

TEST(ToneGenerator, SilenceAndZeroLengthProduceNothing) {
    ToneGenerator generator(rate);
    generator.start_tone(0, 0.2);
    EXPECT_FALSE(generator.idle());
    for (int16_t s : render(generator, rate / 2)) ASSERT_EQ(s, 0);
    EXPECT_TRUE(generator.idle());
    generator.start_tone(900, 0);
    EXPECT_TRUE(generator.idle());
}

TEST(ToneGenerator, TwoBellsAreHeardAsTwoWithAGap) {
    ToneGenerator generator(rate);
    generator.bell();
    generator.bell();
    const auto samples = render(generator, rate);
    const size_t bell = std::llround(ToneGenerator::bell_seconds * rate);
    const size_t gap = std::llround(ToneGenerator::bell_gap_seconds * rate);
    const auto [first, first_end] = audible_span({samples.begin(), samples.begin() + bell + 1});
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(first_end, bell);
    for (size_t i = bell; i < bell + gap; ++i) ASSERT_EQ(samples[i], 0) << i;
    const auto [second, second_end] = audible_span(samples, bell + gap);
    EXPECT_EQ(second, bell + gap);
    EXPECT_EQ(second_end, 2 * bell + gap);
}

TEST(ToneGenerator, BellWaitsBehindATone) {
    ToneGenerator generator(rate);
    generator.start_tone(165, 0.2);
    generator.bell();
    const auto samples = render(generator, rate);
    const size_t tone = 0.2 * rate;
    const size_t gap = std::llround(ToneGenerator::bell_gap_seconds * rate);
    for (size_t i = tone; i < tone + gap; ++i) ASSERT_EQ(samples[i], 0) << i;
    const auto [start, end] = audible_span(samples, tone);
    EXPECT_EQ(start, tone + gap);
    EXPECT_EQ(end - start, static_cast<size_t>(std::llround(ToneGenerator::bell_seconds * rate)));
}

TEST(ToneGenerator, ToneCutsSoundingAndQueuedBellsWithoutAJump) {
    ToneGenerator generator(rate);
    generator.bell();
    generator.bell();
    auto before = render(generator, 1000);  // into the first bell
    generator.start_tone(900, 0.05);
    const auto after = render(generator, rate);
    const auto [start, end] = audible_span(after);
    // Only the new tone follows: no second bell after it.
    EXPECT_EQ(end, static_cast<size_t>(0.05 * rate));
    // The bell fades out under the new tone's fade in: no sample jumps to full strength.
    EXPECT_LE(std::abs(after[0] - before.back()), ToneGenerator::amplitude + 200);
    for (size_t i = 0; i < 40; ++i) ASSERT_LE(std::abs(after[i]), ToneGenerator::amplitude + 200);
}

TEST(ToneGenerator, ATonePastItsTimeIsFollowedNotCut) {
    // The second tone arrives while the audio buffer still holds the end of the first.
    ToneGenerator generator(rate);
    const size_t first = 66 * 2048.0 / 1193182 * rate + 0.5;
    const size_t second = 264 * 2048.0 / 1193182 * rate + 0.5;
    generator.start_tone(900, 66 * 2048.0 / 1193182);
    auto samples = render(generator, first - 300);
    generator.start_tone(165, 264 * 2048.0 / 1193182);
    const auto rest = render(generator, rate);
    samples.insert(samples.end(), rest.begin(), rest.end());
    const auto [start, end] = audible_span(samples);
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, first + second);
    EXPECT_NEAR(sign_changes(samples, 0, first) / 2.0 / (first / double(rate)), 900, 10);
    EXPECT_NEAR(sign_changes(samples, first, end) / 2.0 / (second / double(rate)), 165, 10);
    EXPECT_TRUE(generator.idle());
}

TEST(ToneGenerator, StopFadesOutAndDropsQueuedBells) {
    ToneGenerator generator(rate);
    generator.start_tone(900, 1.0);
    generator.bell();
    render(generator, 1000);
    generator.stop();
    const auto samples = render(generator, rate);
    const auto [start, end] = audible_span(samples);
    EXPECT_LE(end, static_cast<size_t>(std::llround(ToneGenerator::ramp_seconds * rate)));
    EXPECT_TRUE(generator.idle());
}

// Bells asked for while one waits, as a held key at a question asks for them, are dropped:
// after the one sounding and the one waiting, silence.
TEST(ToneGenerator, AtMostOneBellWaits) {
    ToneGenerator generator(rate);
    const size_t bell = std::llround(ToneGenerator::bell_seconds * rate);
    const size_t gap = std::llround(ToneGenerator::bell_gap_seconds * rate);
    std::vector<int16_t> samples;
    // A bell every 33 ms for a second, as auto-repeat asks.
    for (int n = 0; n < 30; ++n) {
        generator.bell();
        const auto part = render(generator, rate / 30);
        samples.insert(samples.end(), part.begin(), part.end());
    }
    const auto rest = render(generator, rate);
    samples.insert(samples.end(), rest.begin(), rest.end());
    // Bells back to back with their gaps while asked for, the last one started within a
    // bell and a gap of the last request, then nothing more.
    const auto [first, last] = audible_span(samples);
    EXPECT_EQ(first, 0u);
    EXPECT_LE(last, static_cast<size_t>(rate) + 2 * (bell + gap));
    EXPECT_TRUE(generator.idle());
}

}  // namespace
