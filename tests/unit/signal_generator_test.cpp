// The samples of signals: whistle blasts, bell and gong strokes, their edges and their ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "screen/signal_instruments.h"
#include "screen/tone_generator.h"
#include "trainer/fog_signal_sound.h"

namespace {

using screen::SignalGenerator;
using screen::SignalStep;
using screen::ToneGenerator;
using Kind = SignalStep::Kind;
namespace instruments = screen::instruments;

constexpr int rate = 48000;

std::vector<int16_t> render(ToneGenerator& generator, size_t count) {
    std::vector<int16_t> out(count);
    generator.render(out.data(), out.size());
    return out;
}

size_t at(double seconds) { return static_cast<size_t>(std::llround(seconds * rate)); }

int peak(const std::vector<int16_t>& s, size_t from, size_t to) {
    int most = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i) most = std::max(most, std::abs(s[i]));
    return most;
}

// Largest step from one sample to the next: a click is a jump far beyond what the pitch makes.
int largest_jump(const std::vector<int16_t>& s, size_t from, size_t to) {
    int most = 0;
    for (size_t i = std::max<size_t>(from, 1); i < std::min(to, s.size()); ++i) {
        most = std::max(most, std::abs(s[i] - s[i - 1]));
    }
    return most;
}

double crossings_per_second(const std::vector<int16_t>& s, size_t from, size_t to) {
    int changes = 0;
    for (size_t i = from + 1; i < to; ++i) {
        if ((s[i] > 0) != (s[i - 1] > 0)) ++changes;
    }
    return changes / 2.0 / (static_cast<double>(to - from) / rate);
}

TEST(SignalGenerator, WhistleBlastsKeepTheirPlacePitchAndSoftEdges) {
    const SignalStep steps[] = {
        {Kind::whistle, 0.5, 300}, {Kind::gap, 0.25}, {Kind::whistle, 0.3, 440}};
    ToneGenerator generator(rate);
    generator.play_signal(steps);
    EXPECT_EQ(SignalGenerator::sample_count(steps, rate), static_cast<int64_t>(at(1.05)));
    const auto s = render(generator, at(1.5));
    const size_t fade = at(instruments::whistle_fade_seconds);
    struct Blast {
        size_t begin, end;
        int frequency;
    };
    for (const Blast b : {Blast{0, at(0.5), 300}, Blast{at(0.75), at(1.05), 440}}) {
        SCOPED_TRACE(b.begin);
        // Sounding from its first sample to its last, softly at both edges.
        EXPECT_GT(peak(s, b.begin, b.begin + at(0.002)), 0);
        EXPECT_GT(peak(s, b.end - at(0.002), b.end), 0);
        EXPECT_LT(peak(s, b.begin, b.begin + fade / 10), instruments::whistle_amplitude / 8);
        EXPECT_LT(peak(s, b.end - fade / 10, b.end), instruments::whistle_amplitude / 8);
        // Full and steady between the fades, never beyond its amplitude.
        const int middle = peak(s, b.begin + fade, b.end - fade);
        EXPECT_GT(middle, instruments::whistle_amplitude * 9 / 10);
        EXPECT_LE(middle, instruments::whistle_amplitude);
        EXPECT_GT(peak(s, b.end - fade - at(0.01), b.end - fade), middle * 9 / 10);
        EXPECT_NEAR(crossings_per_second(s, b.begin, b.end), b.frequency, 5);
        EXPECT_LT(largest_jump(s, b.begin, b.end + 2), instruments::whistle_amplitude / 8);
    }
    for (size_t i = at(0.5); i < at(0.75); ++i) ASSERT_EQ(s[i], 0) << i;
    for (size_t i = at(1.05); i < s.size(); ++i) ASSERT_EQ(s[i], 0) << i;
    EXPECT_TRUE(generator.silent());
}

TEST(SignalGenerator, StrokesAreStruckRingOnAndDieAway) {
    struct Case {
        Kind kind;
        int frequency;
        const instruments::Partial* partials;
    };
    for (const Case c : {Case{Kind::bell, 1300, instruments::bell_partials},
                         Case{Kind::gong, 390, instruments::gong_partials}}) {
        SCOPED_TRACE(c.frequency);
        // One stroke in a short step, ringing on through the gap after it.
        const SignalStep steps[] = {{c.kind, 0.1, c.frequency}, {Kind::gap, 2.9}};
        ToneGenerator generator(rate);
        generator.play_signal(steps);
        const auto s = render(generator, at(3.5));
        // Struck: near full strength within a few milliseconds, without a jump at the start.
        const int struck = peak(s, 0, at(0.005));
        EXPECT_GT(struck, instruments::stroke_amplitude / 2);
        EXPECT_LE(peak(s, 0, s.size()), instruments::stroke_amplitude);
        EXPECT_LT(std::abs(s[0]), instruments::stroke_amplitude / 20);
        // Its partials die away: the ring after one ring time of the lowest partial is well
        // below the stroke, and still heard after the step has ended.
        const double ring = c.partials[0].ring_seconds;
        const int later = peak(s, at(ring), at(ring + 0.01));
        EXPECT_LT(later, struck / 2);
        EXPECT_GT(later, struck / 10);
        // The lowest partial gives the pitch once the upper ones are gone.
        EXPECT_NEAR(crossings_per_second(s, at(ring), at(ring + 0.2)), c.frequency,
                    c.frequency * 0.03);
        // The end fades out: nothing after the signal's time, nothing sudden before it.
        EXPECT_LT(largest_jump(s, at(2.9), at(3.0) + 1), instruments::stroke_amplitude / 8);
        for (size_t i = at(3.0); i < s.size(); ++i) ASSERT_EQ(s[i], 0) << i;
        EXPECT_TRUE(generator.silent());
    }
}

TEST(SignalGenerator, StrokesInARowAreEachHeardAndStayInRange) {
    // A bell rung rapidly, then a gong while the bell still rings, then a whistle over both.
    std::vector<SignalStep> steps(25, SignalStep{Kind::bell, 0.2, 1300});
    steps.insert(steps.end(), 20, SignalStep{Kind::gong, 0.25, 390});
    steps.push_back({Kind::whistle, 1.0, 300});
    ToneGenerator generator(rate);
    generator.play_signal(steps);
    const auto s = render(generator, at(11.5));
    // Each stroke lifts the ring: the first milliseconds of a stroke are louder than the
    // last ones of the stroke before.
    for (int k = 1; k < 25; ++k) {
        const size_t stroke = at(0.2 * k);
        ASSERT_GT(peak(s, stroke, stroke + at(0.01)), peak(s, stroke - at(0.01), stroke) * 5 / 4)
            << k;
    }
    EXPECT_LE(peak(s, 0, s.size()), instruments::whistle_amplitude + 2 * 9000);
    EXPECT_TRUE(generator.silent());
}

TEST(SignalGenerator, WaitsForToneAndBellAndEndsSoftlyWhenStopped) {
    const SignalStep steps[] = {{Kind::whistle, 2.0, 300}};
    ToneGenerator generator(rate);
    generator.start_tone(900, 0.1);
    generator.bell();
    generator.play_signal(steps);
    const size_t tone_and_bell =
        at(0.1) + at(ToneGenerator::bell_gap_seconds) + at(ToneGenerator::bell_seconds);
    auto s = render(generator, tone_and_bell + at(0.5));
    // Starts right where the bell has ended, with the blast's fade in.
    EXPECT_LT(std::abs(s[tone_and_bell]), instruments::whistle_amplitude / 8);
    EXPECT_GT(peak(s, tone_and_bell + at(0.1), s.size()), instruments::whistle_amplitude / 2);
    generator.stop_signal();
    const auto rest = render(generator, at(0.5));
    const size_t fade = at(SignalGenerator::fade_seconds);
    EXPECT_LT(largest_jump(rest, 0, fade + 1), instruments::whistle_amplitude / 8);
    for (size_t i = fade; i < rest.size(); ++i) ASSERT_EQ(rest[i], 0) << i;
    EXPECT_TRUE(generator.silent());
}

TEST(SignalGenerator, ANewSignalFollowsTheFadeOfTheOldAndATonePlaysAtOnce) {
    const SignalStep old_signal[] = {{Kind::gong, 3.0, 390}};
    const SignalStep new_signal[] = {{Kind::whistle, 0.5, 440}};
    ToneGenerator generator(rate);
    generator.play_signal(old_signal);
    render(generator, at(0.3));
    generator.play_signal(new_signal);
    const auto s = render(generator, at(1.0));
    const size_t fade = at(SignalGenerator::fade_seconds);
    EXPECT_LT(largest_jump(s, 0, fade + at(0.05)), instruments::stroke_amplitude / 8);
    EXPECT_NEAR(crossings_per_second(s, fade + at(0.05), fade + at(0.45)), 440, 5);
    for (size_t i = fade + at(0.5); i < s.size(); ++i) ASSERT_EQ(s[i], 0) << i;

    // A tone the program sounds over a signal it stops: the tone at its exact start, the
    // signal fading under it, and every sample in range.
    generator.play_signal(old_signal);
    render(generator, at(0.001));
    generator.stop_signal();
    generator.start_tone(900, 0.1);
    const auto over = render(generator, at(0.2));
    EXPECT_NE(over[0], 0);
    for (size_t i = at(0.1); i < over.size(); ++i) ASSERT_EQ(over[i], 0) << i;
    EXPECT_TRUE(generator.silent());
}

// FNV-1a over the samples' bytes: a digest that any change of a single sample changes.
uint64_t digest(const std::vector<int16_t>& samples) {
    uint64_t hash = 14695981039346656037ull;
    for (const int16_t sample : samples) {
        const auto bits = static_cast<uint16_t>(sample);
        for (const uint16_t byte : {static_cast<uint16_t>(bits & 0xff), uint16_t(bits >> 8)}) {
            hash = (hash ^ byte) * 1099511628211ull;
        }
    }
    return hash;
}

// Renders in buffers of the given sizes, over and over, until `count` samples are out.
std::vector<int16_t> render_in(ToneGenerator& generator, size_t count,
                               const std::vector<size_t>& sizes) {
    std::vector<int16_t> out(count);
    for (size_t at = 0, next = 0; at < count; next = (next + 1) % sizes.size()) {
        const size_t n = std::min(sizes[next], count - at);
        generator.render(out.data() + at, n);
        at += n;
    }
    return out;
}

// The samples of every fog signal are held by their digest, whatever the audio buffer's size;
// so are those of a signal under tones and bells, stopped, and followed by another.
TEST(SignalGenerator, SamplesAreTheSameWhateverTheBuffers) {
    using trainer::VesselLength;
    struct Case {
        int signal;
        VesselLength length;
        uint64_t digest;
    };
    const Case cases[] = {
        {1, VesselLength::of_100_m_or_more, 2110932725006702466ull},
        {2, VesselLength::of_100_m_or_more, 77644406614836984ull},
        {3, VesselLength::of_100_m_or_more, 12609546478760120060ull},
        {3, VesselLength::under_100_m, 607362582956397440ull},
        {4, VesselLength::of_100_m_or_more, 3952321967999262616ull},
        {4, VesselLength::under_100_m, 272223336552468130ull},
    };
    const std::vector<std::vector<size_t>> buffers = {{1}, {512}, {1, 7, 480, 3, 1023, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.signal);
        const auto steps = trainer::fog_signal_steps(c.signal, c.length);
        const auto count = static_cast<size_t>(SignalGenerator::sample_count(steps, rate) + 100);
        ToneGenerator whole(rate);
        whole.play_signal(steps);
        const auto s = render(whole, count);
        EXPECT_EQ(digest(s), c.digest);
        for (const auto& sizes : buffers) {
            ToneGenerator generator(rate);
            generator.play_signal(steps);
            ASSERT_EQ(render_in(generator, count, sizes), s) << sizes.size();
        }
    }
    // Tones and a bell before and over a signal, a stop in the middle of its fade, and
    // another signal after it.
    const auto events = [](ToneGenerator& generator, const std::vector<size_t>& sizes) {
        std::vector<int16_t> all;
        const auto run = [&](double seconds) {
            const auto part = render_in(generator, at(seconds), sizes);
            all.insert(all.end(), part.begin(), part.end());
        };
        generator.start_tone(900, 0.3);
        generator.bell();
        generator.play_signal(trainer::fog_signal_steps(4));
        run(2.5);
        generator.start_tone(165, 0.5);
        run(1.2);
        generator.bell();
        run(0.7);
        generator.stop_signal();
        run(0.004);
        generator.play_signal(trainer::fog_signal_steps(2));
        run(5.3);
        generator.play_signal(trainer::fog_signal_steps(3));
        run(0.0031);
        generator.stop();
        generator.play_signal(trainer::fog_signal_steps(1));
        run(20);
        return all;
    };
    ToneGenerator whole(rate);
    const auto s = events(whole, {1u << 30});
    EXPECT_EQ(digest(s), 7898387044541611354ull);
    for (const auto& sizes : buffers) {
        ToneGenerator generator(rate);
        ASSERT_EQ(events(generator, sizes), s) << sizes.size();
    }
}

}  // namespace
